#pragma once

#include <QString>

namespace licences {

// A fuel depot of a petrol-station licence (table DEPO). DKOD 0: not stored yet.
struct Depot {
    int DKOD = 0;
    int KAYNO = 0;
    int DNO = 0;
    QString DADI, HACIM, BRM;
};

} // namespace licences
