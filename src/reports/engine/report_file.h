#pragma once

#include <QString>

class QDataStream;

namespace reports::engine {

struct RenderedReport;
struct ReportPage;

// The engine's own report file ("*.drp"): the prepared pages, so that a saved report opens again
// in the same preview and prints the same, without the database.
//
// Format, version 1 (all through QDataStream, stream version Qt 6.0, big-endian):
//   8 bytes "DRVRAPOR"; quint32 format version; QByteArray payload compressed with qCompress (zlib
//   with a 4-byte length in front). The payload holds:
//   QString title; double page width, page height (mm); qint32 zoom, bool maximised, qint32 save type;
//   quint32 n, then n fonts: QString family, double point size, bool bold, bool italic;
//   quint32 n, then n pictures: qint32 QImage format, QByteArray PNG data;
//   quint32 n, then n pages: quint32 m, then m elements:
//     quint8 kind (0 text, 1 frame, 2 fill, 3 picture); double x, y, width, height (mm);
//     double baseline x, y (mm); QString text; qint32 font; qint32 picture; quint8 sides;
//     float line width (mm); bool clip.
// A reader refuses versions newer than its own.
class ReportFile {
  public:
    static constexpr quint32 kVersion = 1;
    static QString suffix() { return QStringLiteral("drp"); }

    static bool save(const RenderedReport& report, const QString& path, QString* error = nullptr);
    static bool load(const QString& path, RenderedReport& report, QString* error = nullptr);

    // One page as the payload holds it (its element count, then the elements); the preview's page
    // store keeps pages on disk the same way. readPage is false for an element that refers to a
    // font or picture beyond the counts given, or when the stream runs out.
    static void writePage(QDataStream& out, const ReportPage& page);
    static bool readPage(QDataStream& in, ReportPage& page, qsizetype fonts, qsizetype pictures);
};

} // namespace reports::engine
