#pragma once

#include <ui/messages.h>

#include <cstdio>

namespace bench {

// The benchmarks' message service: texts go to the error stream, questions are answered "Hayır".
class SilentMessages : public ui::MessageService {
  public:
    void show(Kind, const QString& text, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool ask(const QString&, const QString&) override { return false; }
};

} // namespace bench
