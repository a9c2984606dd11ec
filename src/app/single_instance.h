#pragma once

#include <QString>

namespace app {

// The single-instance rule: a named lock held for the life of the process. The lock is an
// advisory lock on a file of this user's, so the system drops it when the process ends, also
// when it crashed.
class SingleInstance {
  public:
    // `folder` empty: this user's runtime folder.
    explicit SingleInstance(const QString& name = QStringLiteral("DERIVO.EXE"), const QString& folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock; false when another process holds it.
    bool acquire();
    bool held() const { return fd_ >= 0; }

    static QString defaultFolder();

  private:
    QString path_;
    int fd_ = -1;
};

} // namespace app
