#pragma once

#include <QFile>
#include <QString>
#include <ctime>

namespace bench {

// The process's resident memory now and at its peak, in MB, from /proc (0 where there is none).
inline double residentMb(const char* field = "VmRSS:") {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
inline double peakMb() {
    return residentMb("VmHWM:");
}
// Starts the peak again from the present resident size; false where the system cannot.
inline bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Processor time of the whole process (the embedded database engine included), in seconds: on a
// machine shared with other work it shows the cost apart from the waiting.
inline double cpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace bench
