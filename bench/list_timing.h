#pragma once

#include "memory.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

// Reads the first screen of a grid's model: the rows a view paints at once.
inline void firstScreen(const QAbstractItemModel* m) {
    for (int r = 0; r < std::min(30, m->rowCount()); ++r)
        for (int col = 0; col < m->columnCount(); ++col)
            m->data(m->index(r, col));
}

// Puts a box back between runs without querying: only the measured step queries.
inline void quiet(QComboBox* box, int index) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

// The median wall time in ms of `runs` runs of `step` after a warm-up run (run 0), each run after
// the untimed `prepare` of the same run.
inline double medianMs(int runs, const std::function<void(int run)>& step,
                       const std::function<void(int run)>& prepare = {}) {
    std::vector<double> times;
    for (int run = 0; run <= runs; ++run) {
        if (prepare) prepare(run);
        QElapsedTimer e;
        e.start();
        step(run);
        if (run > 0) times.push_back(e.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The median wall time and the median processor time (the embedded engine included), in ms, of
// five runs of `step` after a warm-up run, each after `reset` and up to the first screen of `shown`.
inline std::pair<double, double> median(const std::function<void()>& step, const std::function<void()>& reset,
                                        const QAbstractItemModel* shown) {
    std::vector<double> times, cpu;
    for (int run = 0; run < 6; ++run) {
        if (reset) reset();
        QElapsedTimer e;
        e.start();
        const double c = cpuSeconds();
        step();
        if (shown) firstScreen(shown);
        if (run > 0) {
            times.push_back(e.nsecsElapsed() / 1e6);
            cpu.push_back((cpuSeconds() - c) * 1000);
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    return {times[times.size() / 2], cpu[cpu.size() / 2]};
}

} // namespace bench
