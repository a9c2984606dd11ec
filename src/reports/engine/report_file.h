#pragma once

#include "report_output.h"

#include <QString>

class QDataStream;

namespace reports::engine {

struct RenderedReport;
struct ReportPage;
class PagedReport;

// The engine's own report file ("*.drp"): the prepared pages, so that a saved report opens again
// in the same preview and prints the same, without the database.
//
// All through QDataStream, stream version Qt 6.0, big-endian; "packed" below is a QByteArray
// holding qCompress (zlib with a 4-byte length in front) of the data described.
//   8 bytes "DRVRAPOR"; quint32 format version.
// Version 2 (written), page by page so that a long report never sits in memory whole:
//   QString title; double page width, page height (mm); qint32 zoom, bool maximised, qint32 save type;
//   then for each page: quint8 1, packed page;
//   then quint8 0; quint32 page count; fonts; pictures (as below).
// Version 1 (still read): QByteArray packed payload of: title, page size, zoom, maximised, save
//   type as above; fonts; pictures; quint32 n, then n pages.
// Fonts: quint32 n, then n times QString family, double point size, bool bold, bool italic.
// Pictures: quint32 n, then n times qint32 QImage format, QByteArray PNG data.
// A page: quint32 m, then m elements: quint8 kind (0 text, 1 frame, 2 fill, 3 picture);
//   double x, y, width, height (mm); double baseline x, y (mm); QString text; qint32 font;
//   qint32 picture; quint8 sides; float line width (mm); bool clip.
// A reader refuses versions newer than its own.
class ReportFile {
  public:
    static constexpr quint32 kVersion = 2;
    static QString suffix() { return QStringLiteral("drp"); }

    static bool save(const RenderedReport& report, const QString& path, QString* error = nullptr);
    // Writes the pages as they are prepared. The file appears under `path` only when complete.
    static OutputResult save(PagedReport& report, const QString& path, QString* error = nullptr,
                             const PageProgress& progress = {});
    static bool load(const QString& path, RenderedReport& report, QString* error = nullptr);

    // One page as the file holds it, uncompressed and packed; the preview's page store keeps
    // pages on disk packed the same way. readPage and unpackPage are false for an element that
    // refers to a font or picture beyond the counts given, or when the data runs out.
    static void writePage(QDataStream& out, const ReportPage& page);
    static bool readPage(QDataStream& in, ReportPage& page, qsizetype fonts, qsizetype pictures);
    static QByteArray packPage(const ReportPage& page);
    static bool unpackPage(const QByteArray& packed, ReportPage& page, qsizetype fonts, qsizetype pictures);
};

} // namespace reports::engine
