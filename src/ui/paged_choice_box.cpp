#include "paged_choice_box.h"

#include "field_check.h"

#include <db/statements.h>

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QCompleter>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStringList>

#include <optional>

namespace ui {

// Texts of a statement behind an optional first entry, read a page at a time from an open
// forward-only cursor as a view asks for more.
class PagedTextModel : public QAbstractListModel {
  public:
    // `onePage`: only the first page is read (a completer's engine reads on until it has counted
    // every match, which for one typed letter is a large part of the register).
    PagedTextModel(const db::Connection& connection, QString first, bool onePage, QObject* parent)
        : QAbstractListModel(parent), connection_(connection), first_(std::move(first)), onePage_(onePage) {}

    void clear() { show(std::nullopt); }

    // A statement that fails leaves the texts as they were.
    void reset(const QString& sql, const QVariantList& params) {
        QSqlQuery q = db::prepare(connection_, sql);
        db::exec(q, params);
        show(std::move(q));
        fetchMore({});
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : head() + int(texts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        const int row = index.row() - head();
        return row < 0 ? first_ : texts_.value(row);
    }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && cursor_; }
    void fetchMore(const QModelIndex& parent) override {
        if (parent.isValid() || !cursor_) return;
        QStringList page;
        while (page.size() < PagedChoiceBox::kPage && cursor_->next())
            page << cursor_->value(0).toString();
        if (page.size() < PagedChoiceBox::kPage || onePage_) cursor_.reset(); // the end: close the cursor
        if (page.isEmpty()) return;
        beginInsertRows({}, rowCount(), rowCount() + int(page.size()) - 1);
        texts_ << page;
        endInsertRows();
    }

    // Whether `text` is one of the texts read so far.
    bool holds(const QString& text) const { return texts_.contains(text); }

  private:
    int head() const { return first_.isNull() ? 0 : 1; }
    void show(std::optional<QSqlQuery> cursor) {
        beginResetModel();
        texts_.clear();
        cursor_ = std::move(cursor);
        endResetModel();
    }

    const db::Connection& connection_;
    QString first_;
    bool onePage_;
    QStringList texts_;
    std::optional<QSqlQuery> cursor_;
};

PagedChoiceBox::PagedChoiceBox(const db::Connection& connection, Source source, QString first,
                               QWidget* parent)
    : QComboBox(parent), connection_(connection), source_(std::move(source)), first_(std::move(first)),
      list_(new PagedTextModel(connection, first_, false, this)),
      matches_(new PagedTextModel(connection, {}, true, this)), completer_(new QCompleter(matches_, this)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The model first: the box hands its model to the line edit's completer when it changes.
    setModel(list_);
    // The database already chose the texts that begin with the typed text, in the list's order.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    lineEdit()->setCompleter(completer_);
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& text) { take(text); });
    connect(lineEdit(), &QLineEdit::textEdited, this, &PagedChoiceBox::typed);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &PagedChoiceBox::settle);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_ || index < 0) return;
        take(index == 0 ? QString() : itemText(index));
    });
    display(QString());
}

PagedChoiceBox::~PagedChoiceBox() = default;

void PagedChoiceBox::refill() {
    list_->reset(source_.all, {});
    matches_->clear();
    chosen_.clear();
    display(QString());
}

bool PagedChoiceBox::choose(const QString& text) {
    if (!text.isEmpty() && text != first_) {
        // A text already read from the list or from the typed matches needs no statement of its own.
        if (text != chosen_ && !list_->holds(text) && !matches_->holds(text) &&
            !db::run(connection_, source_.exists, {text}).next())
            return false;
        take(text);
    } else {
        take(QString());
    }
    return true;
}

void PagedChoiceBox::typed(const QString& text) {
    // Every keystroke reads one page of the texts that begin with it; the rest as the list scrolls.
    // A text the database cannot hold begins no text of it.
    if (text.isEmpty()) return;
    if (!fitsCp1254(text)) {
        matches_->clear();
        return;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    matches_->reset(source_.starting.arg(QLatin1Char('\'') + quoted + QLatin1Char('\'')), {});
}

void PagedChoiceBox::settle() {
    const QString text = lineEdit()->text();
    if (text == (chosen_.isEmpty() ? first_ : chosen_)) return;
    if (!choose(text)) display(chosen_);
}

void PagedChoiceBox::take(const QString& text) {
    const bool changed = text != chosen_;
    chosen_ = text;
    display(text);
    if (changed) Q_EMIT choiceChanged();
}

void PagedChoiceBox::display(const QString& text) {
    quiet_ = true;
    // The entry itself when it has been read already; otherwise the text alone.
    const int index = text.isEmpty() ? 0 : findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    setEditText(text.isEmpty() ? first_ : text);
    quiet_ = false;
}

} // namespace ui
