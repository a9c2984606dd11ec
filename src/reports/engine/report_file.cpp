#include "report_file.h"

#include "rendered_report.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace reports::engine {

namespace {

const char kMagic[8] = {'D', 'R', 'V', 'R', 'A', 'P', 'O', 'R'};

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

} // namespace

bool ReportFile::save(const RenderedReport& report, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Rapor dosyası yazılamadı: ") + file.errorString());
    QDataStream head(&file);
    head.setVersion(QDataStream::Qt_6_0);
    head.writeRawData(kMagic, sizeof kMagic);
    head << kVersion;

    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << report.title << report.pageSize.width() << report.pageSize.height() << qint32(report.preview.zoom)
        << report.preview.maximised << qint32(report.preview.saveType);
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
    out << quint32(report.pages.size());
    for (const ReportPage& page : report.pages)
        writePage(out, page);
    head << qCompress(payload);
    if (out.status() != QDataStream::Ok || head.status() != QDataStream::Ok || !file.commit())
        return fail(error, QStringLiteral("Rapor dosyası yazılamadı: ") + file.errorString());
    return true;
}

bool ReportFile::load(const QString& path, RenderedReport& report, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Rapor dosyası açılamadı: ") + file.errorString());
    QDataStream head(&file);
    head.setVersion(QDataStream::Qt_6_0);
    char magic[sizeof kMagic];
    quint32 version = 0;
    if (head.readRawData(magic, sizeof magic) != int(sizeof magic) ||
        memcmp(magic, kMagic, sizeof magic) != 0)
        return fail(error, QStringLiteral("Bu dosya bir DERIVO rapor dosyası değil: ") + path);
    head >> version;
    if (version == 0 || version > kVersion)
        return fail(error,
                    QStringLiteral("Rapor dosyası programın daha yeni bir sürümüyle yazılmış (sürüm %1).")
                        .arg(version));
    QByteArray compressed;
    head >> compressed;
    const QByteArray payload = qUncompress(compressed);
    if (head.status() != QDataStream::Ok || payload.isEmpty())
        return fail(error, QStringLiteral("Rapor dosyası bozuk: ") + path);
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);

    RenderedReport r;
    double width = 0, height = 0;
    qint32 zoom = 0, saveType = 0;
    in >> r.title >> width >> height >> zoom >> r.preview.maximised >> saveType;
    r.pageSize = QSizeF(width, height);
    r.preview.zoom = Zoom(qBound(0, zoom, int(Zoom::Percent100)));
    r.preview.saveType = SaveType(qBound(0, saveType, int(SaveType::Pdf)));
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
        if (format > QImage::Format_Invalid && format < QImage::NImageFormats && !image.isNull())
            image = image.convertToFormat(QImage::Format(format));
        r.pictures << image;
    }
    in >> count;
    for (quint32 p = 0; p < count && in.status() == QDataStream::Ok; ++p) {
        ReportPage page;
        if (!readPage(in, page, r.fonts.size(), r.pictures.size()))
            return fail(error, QStringLiteral("Rapor dosyası bozuk: ") + path);
        r.pages.append(std::move(page));
    }
    if (in.status() != QDataStream::Ok) return fail(error, QStringLiteral("Rapor dosyası bozuk: ") + path);
    report = std::move(r);
    return true;
}

void ReportFile::writePage(QDataStream& out, const ReportPage& page) {
    out << quint32(page.elements.size());
    for (const PageElement& e : page.elements)
        out << quint8(e.kind) << e.rect.x() << e.rect.y() << e.rect.width() << e.rect.height() << e.origin.x()
            << e.origin.y() << e.text << e.font << e.picture << e.sides << e.pen << e.clip;
}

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

} // namespace reports::engine
