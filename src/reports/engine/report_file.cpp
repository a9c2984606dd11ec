/*
 * Reads and writes the report file and packs single pages for it. Saving writes a fixed head,
 * streams each page as a tagged, compressed block while PagedReport prepares it, then appends the
 * fonts and pictures gathered by then, and commits through QSaveFile so the target changes only on
 * success. Loading checks the magic bytes and version, then takes one of two paths: the single
 * compressed payload of version 1, or the paged layout of version 2, whose font and picture
 * indices can be checked only after the trailing tables are read. writePage and readPage fix a
 * page's element encoding; packPage and unpackPage wrap it in qCompress.
 */
#include "report_file.h"

#include "paged_report.h"
#include "rendered_report.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace reports::engine {

namespace {

// Compared raw against the first eight bytes of a file, with no length prefix and no terminating
// zero stored or read.
const char kMagic[8] = {'D', 'R', 'V', 'R', 'A', 'P', 'O', 'R'};

// Sets the caller's message only when a place for it was given, and returns false so that a bool
// function can return the call directly.
bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

} // namespace

namespace {

// Bold and italic are optional in FontSpec; unset is written as false, so a loaded font always has
// both set. Each picture is stored as PNG together with its QImage format, so the reader can
// convert it back.
void writeFontsAndPictures(QDataStream& out, const RenderedReport& report) {
    out << quint32(report.fonts.size());
    for (const FontSpec& f : report.fonts)
        out << f.family << f.pointSize << f.bold.value_or(false) << f.italic.value_or(false);
    out << quint32(report.pictures.size());
    for (const QImage& image : report.pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        out << qint32(image.format()) << png;
    }
}

// Mirrors writeFontsAndPictures field for field. Both loops stop as soon as the stream fails, so a
// truncated file or a corrupt count ends reading early; the caller checks the stream status
// afterwards.
void readFontsAndPictures(QDataStream& in, RenderedReport& r) {
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        FontSpec f;
        bool bold = false, italic = false;
        in >> f.family >> f.pointSize >> bold >> italic;
        f.bold = bold;
        f.italic = italic;
        r.fonts << f;
    }
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 format = 0;
        QByteArray png;
        in >> format >> png;
        QImage image = QImage::fromData(png, "PNG");
        // The stored format is applied only when it is a real QImage format and the PNG decoded; a
        // stored 0 (Format_Invalid) leaves the image in the format PNG decoding gave it.
        if (format > QImage::Format_Invalid && format < QImage::NImageFormats && !image.isNull())
            image = image.convertToFormat(QImage::Format(format));
        r.pictures << image;
    }
}

// Zoom and save type are clamped into their enums' ranges, so an unknown value from the file
// becomes a valid one: a zoom of 7 becomes Percent100 and -1 becomes 0.
void readHead(QDataStream& in, RenderedReport& r) {
    double width = 0, height = 0;
    qint32 zoom = 0, saveType = 0;
    in >> r.title >> width >> height >> zoom >> r.preview.maximised >> saveType;
    r.pageSize = QSizeF(width, height);
    r.preview.zoom = Zoom(qBound(0, zoom, int(Zoom::Percent100)));
    r.preview.saveType = SaveType(qBound(0, saveType, int(SaveType::Pdf)));
}

// Every element's font and picture index must lie below the sizes of the tables; used for version
// 2 files, whose pages arrive before those tables.
bool pagesFit(const RenderedReport& r) {
    for (const ReportPage& page : r.pages)
        for (const PageElement& e : page.elements)
            if (e.font >= r.fonts.size() || e.picture >= r.pictures.size()) return false;
    return true;
}

} // namespace

// Wraps the report in a PagedReport and uses the streaming writer; with no progress callback
// given, the result can only be Done or Failed.
bool ReportFile::save(const RenderedReport& report, const QString& path, QString* error) {
    PagedReport pages(report);
    return save(pages, path, error) == OutputResult::Done;
}

OutputResult ReportFile::save(PagedReport& report, const QString& path, QString* error,
                              const PageProgress& progress) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit(), so returning
    // Cancelled without committing leaves any earlier file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(error, QStringLiteral("Rapor dosyası yazılamadı: ") + file.errorString());
        return OutputResult::Failed;
    }
    QDataStream out(&file);
    // A fixed stream version keeps the encoding of doubles, strings and byte arrays the same
    // whichever Qt runs the program.
    out.setVersion(QDataStream::Qt_6_0);
    out.writeRawData(kMagic, sizeof kMagic);
    const RenderedReport& frame = report.frame();
    out << kVersion << frame.title << frame.pageSize.width() << frame.pageSize.height() << qint32(frame.preview.zoom)
        << frame.preview.maximised << qint32(frame.preview.saveType);
    // -1 while PagedReport is still preparing pages, the final page count once it has finished.
    const auto total = [&] { return report.complete() ? report.preparedPages() : -1; };
    if (progress && !progress(0, total())) return OutputResult::Cancelled;
    int pages = 0;
    // ensure(pages) has PagedReport prepare up to that page and is false once the index lies past
    // the end, which ends the loop; each page is preceded by tag 1 so the reader knows another one
    // follows.
    for (; report.ensure(pages); ++pages) {
        out << quint8(1) << report.packedPage(pages);
        // A stream error stops writing pages; the status check below turns it into Failed.
        if (out.status() != QDataStream::Ok) break;
        if (progress && !progress(pages + 1, total())) return OutputResult::Cancelled;
    }
    // The fonts and pictures last: the last page may have brought some.
    out << quint8(0) << quint32(pages);
    writeFontsAndPictures(out, report.frame());
    // commit() runs only when the whole stream succeeded; if either fails the target path keeps
    // what it had.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        fail(error, QStringLiteral("Rapor dosyası yazılamadı: ") + file.errorString());
        return OutputResult::Failed;
    }
    return OutputResult::Done;
}

// Everything is read into a local RenderedReport and moved out only at the end, so a broken file
// leaves the caller's report unchanged.
bool ReportFile::load(const QString& path, RenderedReport& report, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Rapor dosyası açılamadı: ") + file.errorString());
    QDataStream head(&file);
    head.setVersion(QDataStream::Qt_6_0);
    char magic[sizeof kMagic];
    quint32 version = 0;
    // A file shorter than the magic, or with other bytes there, is refused before any version is
    // read.
    if (head.readRawData(magic, sizeof magic) != int(sizeof magic) ||
        memcmp(magic, kMagic, sizeof magic) != 0)
        return fail(error, QStringLiteral("Bu dosya bir DERIVO rapor dosyası değil: ") + path);
    head >> version;
    // Version 0 is never written; a version above kVersion comes from a newer writer and is
    // refused rather than misread.
    if (version == 0 || version > kVersion)
        return fail(error,
                    QStringLiteral("Rapor dosyası programın daha yeni bir sürümüyle yazılmış (sürüm %1).")
                        .arg(version));
    RenderedReport r;
    const QString broken = QStringLiteral("Rapor dosyası bozuk: ") + path;
    if (version == 1) {
        QByteArray compressed;
        head >> compressed;
        // qUncompress gives an empty array for corrupt data, which is treated as a broken file.
        const QByteArray payload = qUncompress(compressed);
        if (head.status() != QDataStream::Ok || payload.isEmpty()) return fail(error, broken);
        QDataStream in(payload);
        in.setVersion(QDataStream::Qt_6_0);
        readHead(in, r);
        readFontsAndPictures(in, r);
        quint32 count = 0;
        in >> count;
        for (quint32 p = 0; p < count && in.status() == QDataStream::Ok; ++p) {
            ReportPage page;
            // In version 1 the tables come before the pages, so indices are checked against the
            // real counts while reading.
            if (!readPage(in, page, r.fonts.size(), r.pictures.size())) return fail(error, broken);
            r.pages.append(std::move(page));
        }
        if (in.status() != QDataStream::Ok) return fail(error, broken);
    } else {
        readHead(head, r);
        quint8 tag = 0;
        // Reads tags until one is not 1; a well-formed file ends the loop on tag 0, which is
        // checked below.
        for (head >> tag; tag == 1 && head.status() == QDataStream::Ok; head >> tag) {
            QByteArray packed;
            head >> packed;
            ReportPage page;
            // The fonts and pictures come after the pages: their indices are checked at the end.
            if (!unpackPage(packed, page, INT_MAX, INT_MAX)) return fail(error, broken);
            r.pages.append(std::move(page));
        }
        quint32 count = 0;
        head >> count;
        readFontsAndPictures(head, r);
        // Needs all of: the terminating tag 0, a clean stream, a stored count equal to the pages
        // read, and every index inside the tables. A file cut off after page 3 of 5 fails on the
        // stream status or the tag.
        if (tag != 0 || head.status() != QDataStream::Ok || count != quint32(r.pages.size()) || !pagesFit(r))
            return fail(error, broken);
    }
    report = std::move(r);
    return true;
}

// The order of fields here is the file format itself; readPage must read them in exactly this
// order.
void ReportFile::writePage(QDataStream& out, const ReportPage& page) {
    out << quint32(page.elements.size());
    for (const PageElement& e : page.elements)
        out << quint8(e.kind) << e.rect.x() << e.rect.y() << e.rect.width() << e.rect.height() << e.origin.x()
            << e.origin.y() << e.text << e.font << e.picture << e.sides << e.pen << e.clip;
}

// Clears the page first so a reused page never keeps elements from an earlier read. A kind above
// Picture, or a font or picture index at or beyond the counts, refuses the whole page; callers
// pass INT_MAX when the tables are not known yet.
bool ReportFile::readPage(QDataStream& in, ReportPage& page, qsizetype fonts, qsizetype pictures) {
    quint32 elements = 0;
    in >> elements;
    page.elements.clear();
    for (quint32 i = 0; i < elements && in.status() == QDataStream::Ok; ++i) {
        PageElement e;
        quint8 kind = 0;
        double x, y, w, h, ox, oy;
        in >> kind >> x >> y >> w >> h >> ox >> oy >> e.text >> e.font >> e.picture >> e.sides >> e.pen >> e.clip;
        if (kind > PageElement::Picture || e.font >= fonts || e.picture >= pictures) return false;
        e.kind = PageElement::Kind(kind);
        e.rect = QRectF(x, y, w, h);
        e.origin = QPointF(ox, oy);
        page.elements.append(std::move(e));
    }
    return in.status() == QDataStream::Ok;
}

QByteArray ReportFile::packPage(const ReportPage& page) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    writePage(out, page);
    // Level 1 is zlib's fastest setting.
    return qCompress(bytes, 1);
}

bool ReportFile::unpackPage(const QByteArray& packed, ReportPage& page, qsizetype fonts, qsizetype pictures) {
    const QByteArray bytes = qUncompress(packed);
    // Corrupt packed data uncompresses to an empty array; a real page never does, as it holds at
    // least its four-byte element count.
    if (bytes.isEmpty()) return false;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    return readPage(in, page, fonts, pictures);
}

} // namespace reports::engine
