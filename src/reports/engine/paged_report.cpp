/*
 * Serves report pages either from a report already prepared or from a page preparer driven on
 * demand. Prepared pages are packed into a temporary file whose byte ranges offsets_ records, and
 * a small cache keeps the most recently used pages, evicting the least recent beyond
 * kPagesInMemory. A page whose range is empty stays in the cache for good, which is how the code
 * copes when the file cannot be written.
 */
#include "paged_report.h"

#include "prepare.h"
#include "report_file.h"

#include <QDir>
#include <QTemporaryFile>

namespace reports::engine {

PagedReport::PagedReport(RenderedReport prepared) : prepared_(std::move(prepared)) {}

PagedReport::PagedReport(Layout& layout) : preparer_(std::make_unique<PagePreparer>(layout)) {
    // offsets_ starts with the first page's start, so page i spans offsets_[i] to offsets_[i+1]
    // and the page count is the size minus one.
    offsets_ << 0;
}

PagedReport::~PagedReport() = default;

const RenderedReport& PagedReport::frame() const {
    return preparer_ ? preparer_->frame() : prepared_;
}

int PagedReport::preparedPages() const {
    return preparer_ ? int(offsets_.size()) - 1 : int(prepared_.pages.size());
}

bool PagedReport::complete() const {
    return !preparer_ || preparer_->finished();
}

bool PagedReport::prepareNext() {
    if (complete()) return false;
    ReportPage page;
    if (!preparer_->nextPage(page)) return false;
    ++laidOut_;
    const int index = preparedPages();
    if (!store(page)) {
        // Without a page file the pages stay in memory: the report still shows and prints.
        offsets_ << offsets_.last();
        cache_.insert(index, page);
        return true;
    }
    keep(index, page);
    return true;
}

bool PagedReport::ensure(int index) {
    while (index >= preparedPages())
        if (!prepareNext()) return false;
    return index >= 0;
}

ReportPage PagedReport::page(int index) {
    if (!preparer_) return prepared_.pages.value(index);
    if (!ensure(index)) return {};
    if (const auto it = cache_.constFind(index); it != cache_.constEnd()) {
        // A hit moves to the back of the recent list; pages held for good are not in it and stay
        // out.
        if (recent_.removeOne(index)) recent_.append(index);
        return *it;
    }
    ReportPage p = load(index);
    keep(index, p);
    return p;
}

RenderedReport PagedReport::whole() {
    if (!preparer_) return prepared_;
    while (prepareNext()) {
    }
    RenderedReport r = frame();
    for (int i = 0; i < preparedPages(); ++i)
        r.pages.append(page(i));
    return r;
}

void PagedReport::keep(int index, const ReportPage& page) {
    if (offsets_[index + 1] == offsets_[index]) return; // held in memory for good
    cache_.insert(index, page);
    recent_.removeOne(index);
    recent_.append(index);
    // With kPagesInMemory at 4, caching a fifth page drops the least recently used one.
    while (recent_.size() > kPagesInMemory)
        cache_.remove(recent_.takeFirst());
}

bool PagedReport::store(const ReportPage& page) {
    if (!spill_) {
        spill_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/derivo-rapor-XXXXXX"));
        if (!spill_->open()) return false;
    }
    if (!spill_->isOpen()) return false;
    const QByteArray packed = ReportFile::packPage(page);
    // The seek is needed because load and packedPage move the file position in between; each page
    // is written at the end of the used range.
    if (!spill_->seek(offsets_.last()) || spill_->write(packed) != packed.size()) return false;
    offsets_ << offsets_.last() + packed.size();
    return true;
}

QByteArray PagedReport::packedPage(int index) {
    if (preparer_ && ensure(index) && offsets_[index + 1] > offsets_[index] && spill_->seek(offsets_[index]))
        return spill_->read(offsets_[index + 1] - offsets_[index]);
    return ReportFile::packPage(page(index));
}

ReportPage PagedReport::load(int index) {
    ReportPage page;
    if (spill_ && spill_->seek(offsets_[index]))
        ReportFile::unpackPage(spill_->read(offsets_[index + 1] - offsets_[index]), page, frame().fonts.size(),
                               frame().pictures.size());
    return page;
}

} // namespace reports::engine
