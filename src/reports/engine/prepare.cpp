/*
 * Turns a layout and its data set into positioned pages, one page per call. Preparer runs the
 * layout's start hook, emits the title band and then one detail band per data row, and lays each
 * band's items out in millimetres using font metrics taken on a reference image. Bands are stacked
 * down the page until one does not fit, which is held back for the next page. Fonts and pictures
 * enter the report frame when first used and pages refer to them by index.
 */
#include "prepare.h"

#include "data_set.h"
#include "layout.h"
#include "line_breaker.h"

#include <ui/turkish.h>

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace reports::engine {

namespace {

// Converts reference-device dots, the unit the font metrics measure in, to millimetres.
constexpr double kMmPerDot = 25.4 / kReferenceDpi;
// Tolerance for comparing millimetre positions, so rounding in sums does not push a band or line
// onward.
constexpr double kEpsilon = 0.005; // millimetres

// Layout values are in tenths of a millimetre; e.g. 2970 becomes 297.0.
double mm(int tenths) {
    return tenths / 10.0;
}

// The display text of a data value in the program's shown formats: dates as the windows show
// them, amounts with two decimals, whole numbers as they are, fixed-length texts without padding.
QString displayText(const QVariant& value) {
    // Null or invalid values print nothing rather than a zero or a default date.
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return ui::formatDate(value.toDate());
    case QMetaType::QDateTime:
        return ui::formatDate(value.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return ui::formatAmount(value.toDouble());
    case QMetaType::QString: {
        QString s = value.toString();
        int n = int(s.size());
        while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
            --n;
        return s.left(n);
    }
    default:
        return value.toString();
    }
}

QImage pictureOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QImage) return value.value<QImage>();
    // Byte arrays are decoded by QImage::fromData; data it cannot read gives a null image, which
    // addPicture skips.
    if (value.typeId() == QMetaType::QByteArray) return QImage::fromData(value.toByteArray());
    return {};
}

} // namespace

// Walks the layout band by band; PagePreparer's implementation.
class Preparer {
  public:
    // The 1×1 mono image serves only as the paint device for font metrics; its dots per metre come
    // from kReferenceDpi, e.g. 1200 dpi gives 47244.
    explicit Preparer(Layout& layout) : layout_(layout), reference_(1, 1, QImage::Format_Mono) {
        const int dotsPerMeter = int(std::lround(kReferenceDpi / 0.0254));
        reference_.setDotsPerMeterX(dotsPerMeter);
        reference_.setDotsPerMeterY(dotsPerMeter);
        out_.title = layout.title;
        out_.pageSize = QSizeF(mm(layout.pageWidth), mm(layout.pageHeight));
        out_.preview = layout.preview;
    }

    const RenderedReport& frame() const { return out_; }
    int pagesDone() const { return pages_; }
    // False before the first nextPage call even for a report with nothing to print, since start()
    // has not run yet.
    bool finished() const { return started_ && done_; }

    // Lays out bands until the next one no longer fits on the page; that one opens the next page.
    // Rows are read only as far as the page needs them (and the one row that did not fit).
    bool nextPage(ReportPage& page) {
        // start() runs lazily, so the hooks and the data set are touched only when a page is first
        // asked for.
        if (!started_) start();
        if (done_) return false;
        page = ReportPage();
        y_ = pageTop();
        for (;;) {
            std::optional<LaidOutBand> band;
            if (pending_)
                band = std::exchange(pending_, std::nullopt);
            else
                band = nextBand();
            // Running out of bands ends the report, but the page built so far is still returned
            // and counted.
            if (!band) {
                done_ = true;
                break;
            }
            // A band that does not fit moves to the next page, unless this page is still empty:
            // then it is placed anyway and may pass the bottom margin, so an oversized band cannot
            // stall preparation. E.g. bottom at 287 mm, y_ 280 and a 12 mm band moves on.
            if (y_ + band->height > pageBottom() + kEpsilon && y_ > pageTop() + kEpsilon) {
                pending_ = std::move(band);
                break;
            }
            for (PageElement e : band->elements) {
                e.rect.translate(0, y_);
                e.origin += QPointF(0, y_);
                page.elements.append(std::move(e));
            }
            y_ += band->height;
        }
        ++pages_;
        return true;
    }

  private:
    struct LaidOutBand {
        double height = 0;
        QVector<PageElement> elements; // y measured from the band's top
    };

    double pageTop() const { return mm(layout_.margins.top); }
    double pageBottom() const { return mm(layout_.pageHeight - layout_.margins.bottom); }

    void start() {
        started_ = true;
        // The hook runs before dataSet is read, so it may still change the layout, its data set
        // included.
        if (layout_.reportStarts) layout_.reportStarts(layout_);
        DataSet* data = layout_.dataSet;
        // first() both tests for rows and positions on the first one; with no rows and
        // printIfEmpty false nothing is prepared at all, not even the title.
        hasRows_ = data && data->first();
        if (data && !hasRows_ && !layout_.printIfEmpty) done_ = true;
    }

    // The title band first, then one detail band per row.
    std::optional<LaidOutBand> nextBand() {
        if (!titleDone_) {
            titleDone_ = true;
            return placeBand(layout_.titleBand);
        }
        if (!hasRows_ || !layout_.detailBand) return std::nullopt;
        // The first row is already current from first(); every later row advances with next(), and
        // the end of data ends the bands.
        if (row_ > 0 && !layout_.dataSet->next()) {
            hasRows_ = false;
            return std::nullopt;
        }
        ++row_;
        return placeBand(*layout_.detailBand);
    }

    LaidOutBand placeBand(Band& band) {
        // The band's hook sees the current row before the items are read, so it can change them.
        if (band.beforePrint) band.beforePrint(band);
        return layOut(band);
    }

    double bandWidth(const Band& band) const {
        return band.width > 0 ? mm(band.width)
                              : mm(layout_.pageWidth - layout_.margins.left - layout_.margins.right);
    }

    LaidOutBand layOut(Band& band) {
        LaidOutBand laid;
        laid.height = mm(band.height);
        const double left = mm(layout_.margins.left);
        for (const Item& item : band.items) {
            if (!item.visible) continue;
            const QRectF box(left + mm(item.left), mm(item.top), mm(item.width), mm(item.height));
            double bottom = box.bottom();
            switch (item.kind) {
            case ItemKind::Rectangle:
                // A filled rectangle becomes one fill over the box; continue skips its growth
                // along with the frame.
                addFrameOrFill(laid, box, item.filled ? AllSides : item.frame, item.frameWidth, item.filled);
                continue;
            case ItemKind::Picture:
                addPicture(laid, box, item.picture);
                break;
            case ItemKind::DataPicture:
                if (layout_.dataSet) addPicture(laid, box, pictureOf(layout_.dataSet->value(item.text)));
                break;
            default:
                bottom = layOutText(laid, band, item, box);
                break;
            }
            // A growing item stretches the band to its bottom; the band never shrinks below its
            // layout height.
            if (item.growsDown) laid.height = qMax(laid.height, bottom);
        }
        if (band.frame != NoSides)
            addFrameOrFill(laid, QRectF(left, 0, bandWidth(band), laid.height), band.frame, 2, false);
        return laid;
    }

    QString contentOf(const Item& item) const {
        switch (item.kind) {
        case ItemKind::DataText:
            if (!layout_.dataSet || !layout_.dataSet->hasField(item.text)) return {};
            return displayText(layout_.dataSet->value(item.text));
        case ItemKind::RowNumber:
            // Row numbers start at 1 because row_ is counted before the detail band is laid out;
            // the title band sees 0 and prints nothing.
            return row_ > 0 ? QString::number(row_) : QString();
        case ItemKind::MultiLineText:
        case ItemKind::FormattedText:
            return item.lines.join(QLatin1Char('\n'));
        default:
            return item.text;
        }
    }

    // Lays out a text-like item; returns the bottom of its box, grown or not.
    double layOutText(LaidOutBand& laid, const Band& band, const Item& item, QRectF box) {
        // Growing in width disables wrapping, since the box takes the widest line's width instead.
        const bool wraps = item.wrap != Wrap::None && !item.growsInWidth;
        QString content = contentOf(item);
        content.replace(QLatin1String("\r\n"), QLatin1String("\n"));

        FontSpec spec = item.font.over(band.font);
        int font = 0;
        QStringList lines;
        QVector<bool> endsParagraph;
        QVector<double> widths;
        double widest = 0;
        const auto breakLines = [&] {
            font = fontIndex(spec);
            const LineBreaker breaker(*metrics_[font]);
            lines.clear();
            endsParagraph.clear();
            widths.clear();
            widest = 0;
            for (const QString& paragraph : content.split(QLatin1Char('\n'))) {
                const QStringList broken =
                    breaker.lines(paragraph, box.width() / kMmPerDot, wraps ? item.wrap : Wrap::None);
                for (int i = 0; i < broken.size(); ++i) {
                    lines << broken[i];
                    endsParagraph << (i == broken.size() - 1);
                }
            }
            for (const QString& l : lines) {
                widths << metrics_[font]->horizontalAdvance(l) * kMmPerDot;
                widest = qMax(widest, widths.last());
            }
        };
        breakLines();
        if (item.shrinksToFit && !content.isEmpty()) {
            // Half a point at a time, down to a size that can still be read.
            constexpr double kSmallest = 5.0;
            // An unset size is taken as 10 points, as fontIndex does, so shrinking has a number to
            // step down from.
            if (spec.pointSize <= 0) spec.pointSize = 10;
            const auto fits = [&] {
                const double height = metrics_[font]->lineSpacing() * kMmPerDot;
                return lines.size() * height <= box.height() + kEpsilon && widest <= box.width() + kEpsilon;
            };
            // E.g. from 10 pt the loop tries 9.5, 9 and so on, and stops at 5 pt even if the text
            // still overflows.
            while (!fits() && spec.pointSize - 0.5 >= kSmallest) {
                spec.pointSize -= 0.5;
                breakLines();
            }
        }
        const QFontMetricsF& metrics = *metrics_[font];
        const LineBreaker breaker(metrics);

        // Right and centred items keep their right edge or centre while the box takes the widest
        // line's width.
        if (item.growsInWidth) {
            if (item.align == Align::Right)
                box.setLeft(box.right() - widest);
            else if (item.align == Align::Centre)
                box.setLeft(box.center().x() - widest / 2);
            box.setWidth(widest);
        }
        if (item.align == Align::BandCentre)
            box.moveLeft(mm(layout_.margins.left) + (bandWidth(band) - box.width()) / 2);

        const double lineHeight = metrics.lineSpacing() * kMmPerDot;
        const double ascent = metrics.ascent() * kMmPerDot;
        // Only a growing box is made tall enough for every line; others keep their height and drop
        // the lines below.
        if (item.growsDown) box.setHeight(qMax(box.height(), lines.size() * lineHeight));

        for (int i = 0; i < lines.size(); ++i) {
            const double top = box.top() + i * lineHeight;
            // A box that does not grow shows the lines that fit in it, and always its first.
            if (i > 0 && top + metrics.height() * kMmPerDot > box.bottom() + kEpsilon) break;
            QString line = lines[i];
            if (line.trimmed().isEmpty()) continue;
            const double baseline = top + ascent;
            // The last line of a paragraph is never justified; it is placed by alignment like
            // unwrapped text.
            if (item.justify && wraps && !endsParagraph[i]) {
                addJustified(laid, line, box, baseline, font, metrics);
                continue;
            }
            double x = box.left();
            if (item.align == Align::Right)
                x = box.right() - widths[i];
            else if (item.align == Align::Centre || item.align == Align::BandCentre)
                x = box.left() + (box.width() - widths[i]) / 2;
            const bool overflows = widths[i] > box.width() + kEpsilon;
            // An overflowing line starting inside the box is cut to the characters that begin
            // before its right edge; the clip hides the rest of the last one.
            if (overflows && x >= box.left() - kEpsilon)
                line = line.left(breaker.visibleLength(line, (box.right() - x) / kMmPerDot));
            PageElement e;
            e.kind = PageElement::Text;
            e.rect = box;
            e.origin = QPointF(x, baseline);
            e.text = line;
            e.font = font;
            // Clipping is also needed when the first line is taller than the box, since that line
            // is always shown.
            e.clip = overflows || (top + metrics.height() * kMmPerDot > box.bottom() + kEpsilon);
            laid.elements.append(std::move(e));
        }
        if (item.frame != NoSides) addFrameOrFill(laid, box, item.frame, item.frameWidth, false);
        return box.bottom();
    }

    // A line of a justified paragraph: the words spread so that the line ends on the right margin.
    void addJustified(LaidOutBand& laid, const QString& line, const QRectF& box, double baseline, int font,
                      const QFontMetricsF& metrics) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVector<double> widths;
        double total = 0;
        for (const QString& w : words) {
            widths << metrics.horizontalAdvance(w) * kMmPerDot;
            total += widths.last();
        }
        // The leftover width is shared equally between the gaps; a single word gets no gap and
        // stays left.
        const double gap = words.size() > 1 ? (box.width() - total) / (words.size() - 1) : 0;
        double x = box.left();
        for (int i = 0; i < words.size(); ++i) {
            PageElement e;
            e.kind = PageElement::Text;
            e.rect = box;
            e.origin = QPointF(x, baseline);
            e.text = words[i];
            e.font = font;
            laid.elements.append(std::move(e));
            x += widths[i] + gap;
        }
    }

    void addFrameOrFill(LaidOutBand& laid, const QRectF& box, int sides, int widthTenths, bool filled) {
        PageElement e;
        e.kind = filled ? PageElement::Fill : PageElement::Frame;
        e.rect = box;
        e.sides = quint8(sides);
        e.pen = float(mm(widthTenths));
        laid.elements.append(std::move(e));
    }

    void addPicture(LaidOutBand& laid, const QRectF& box, const QImage& image) {
        if (image.isNull()) return; // a picture that is not there leaves its box empty
        // Images sharing data have the same cacheKey, so a picture repeated on many rows is stored
        // once.
        int index = pictureIndex_.value(image.cacheKey(), -1);
        if (index < 0) {
            index = int(out_.pictures.size());
            out_.pictures.append(image);
            pictureIndex_.insert(image.cacheKey(), index);
        }
        PageElement e;
        e.kind = PageElement::Picture;
        e.rect = box;
        e.picture = index;
        laid.elements.append(std::move(e));
    }

    // A report uses a handful of fonts: a linear search beats building a key for every item.
    int fontIndex(const FontSpec& spec) {
        // Unset bold and italic become false and the size 10, so equal fonts compare equal however
        // they were given.
        FontSpec complete = spec;
        complete.bold = spec.bold.value_or(false);
        complete.italic = spec.italic.value_or(false);
        if (complete.pointSize <= 0) complete.pointSize = 10;
        for (int i = 0; i < out_.fonts.size(); ++i)
            if (out_.fonts[i] == complete) return i;
        out_.fonts.append(complete);
        // Each new font gets its metrics on the reference image, at the same index as its entry in
        // out_.fonts.
        metrics_.push_back(std::make_unique<QFontMetricsF>(printFont(complete), &reference_));
        return int(out_.fonts.size()) - 1;
    }

    Layout& layout_;
    QImage reference_;
    RenderedReport out_; // its pages stay empty: they go to the caller one by one
    std::vector<std::unique_ptr<QFontMetricsF>> metrics_;
    QHash<qint64, int> pictureIndex_;
    std::optional<LaidOutBand> pending_;
    double y_ = 0;
    int row_ = 0;
    int pages_ = 0;
    bool started_ = false, done_ = false, titleDone_ = false, hasRows_ = false;
};

PagePreparer::PagePreparer(Layout& layout) : d_(std::make_unique<Preparer>(layout)) {}
PagePreparer::~PagePreparer() = default;

const RenderedReport& PagePreparer::frame() const {
    return d_->frame();
}
bool PagePreparer::nextPage(ReportPage& page) {
    return d_->nextPage(page);
}
int PagePreparer::pagesDone() const {
    return d_->pagesDone();
}
bool PagePreparer::finished() const {
    return d_->finished();
}

// Drains the preparer before copying its frame, whose fonts and pictures are complete only once
// every page is done.
RenderedReport prepare(Layout& layout) {
    PagePreparer preparer(layout);
    QVector<ReportPage> pages;
    ReportPage page;
    while (preparer.nextPage(page))
        pages.append(std::move(page));
    RenderedReport report = preparer.frame();
    report.pages = std::move(pages);
    return report;
}

} // namespace reports::engine
