/*
 * Searches and replaces in an editor it only borrows: the editor's text cursor says where a search
 * starts and holds the hit, so the selection is the one state that findNext() and replaceOne()
 * hand to each other. replaceAll() leaves that cursor out and walks the document from the top with
 * cursors of its own. Each search reads the check boxes anew through flags(), so a changed option
 * counts from the next search on. Closing only hides the bar, which keeps its texts for the next
 * open().
 */
#include "werkstatt/FindBar.h"

#include "werkstatt/WorkshopSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace merk::werkstatt {

namespace {

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // In a dialog, Return would also press an auto-default button, while Return in the find field
    // already starts a search.
    button->setAutoDefault(false);
    return button;
}

// A check box whose state is kept under key.
QCheckBox* KeptOption(const QString& text, const char* name, const char* key) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    // Set before the signal is connected, so that restoring the state does not write it back. The
    // lambda keeps only the pointer key, which must outlive the box, as a string literal does.
    box->setChecked(WorkshopSettings::value(key, false).toBool());
    QObject::connect(box, &QCheckBox::toggled, box,
                     [key](bool on) { WorkshopSettings::setValue(key, on); });
    return box;
}

} // namespace

FindBar::FindBar(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName("findBar");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    find_ = new QLineEdit;
    find_->setObjectName("findText");
    find_->setPlaceholderText("Suchen");
    find_->setAccessibleName("Suchen");
    auto* next = Button("&Weitersuchen", "findNextButton");
    auto* previous = Button("&Zurück", "findPreviousButton");
    auto* close = Button("Schließen", "findCloseButton");
    result_ = new QLabel;
    result_->setObjectName("findResult");
    grid->addWidget(find_, 0, 0);
    grid->addWidget(next, 0, 1);
    grid->addWidget(previous, 0, 2);
    grid->addWidget(close, 0, 3);
    // A widget of its own rather than a bare layout, so that open() can show or hide the whole row
    // at once.
    replaceRow_ = new QWidget;
    auto* row = new QHBoxLayout(replaceRow_);
    row->setContentsMargins(0, 0, 0, 0);
    replace_ = new QLineEdit;
    replace_->setObjectName("replaceText");
    replace_->setPlaceholderText("Ersetzen durch");
    replace_->setAccessibleName("Ersetzen durch");
    auto* one = Button("&Ersetzen", "replaceButton");
    auto* all = Button("&Alle ersetzen", "replaceAllButton");
    row->addWidget(replace_, 1);
    row->addWidget(one);
    row->addWidget(all);
    grid->addWidget(replaceRow_, 1, 0, 1, 4);
    // The options share the row of the result, which is empty most of the time: the bar is no
    // taller for them.
    caseSensitive_ =
        KeptOption("Groß-/&Kleinschreibung beachten", "findCaseSensitive", "find/caseSensitive");
    wholeWords_ = KeptOption("Nur &ganze Wörter", "findWholeWords", "find/wholeWords");
    auto* options = new QHBoxLayout;
    options->addWidget(caseSensitive_);
    options->addWidget(wholeWords_);
    options->addWidget(result_, 1);
    grid->addLayout(options, 2, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    connect(find_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { findNext(true); });
    connect(one, &QPushButton::clicked, this, [this] { replaceOne(); });
    connect(all, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        editor_->setFocus();
    });
    // Hidden explicitly, so that showing the parent does not bring the bar up with it; open() does
    // that.
    hide();
}

// A selection across paragraphs, which selectedText() marks with U+2029 instead of a line feed, is
// not taken over: the one-line field then keeps its last search text, as it does when nothing is
// selected.
void FindBar::open(bool withReplace) {
    const QString selected = editor_->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        find_->setText(selected);
    replaceRow_->setVisible(withReplace);
    result_->clear();
    show();
    find_->setFocus();
    find_->selectAll();
}

// The search starts behind the current selection, or before it when going backwards, so the hit
// just shown is not found again. In "ab ab" with the first "ab" selected, the next one is at 3;
// from there the first try finds nothing and the second, from position 0, comes back to the first.
// An empty search text returns false and leaves the result label as it was.
bool FindBar::findNext(bool backwards) {
    const QString text = find_->text();
    if (text.isEmpty()) return false;
    QTextDocument::FindFlags flags = this->flags();
    if (backwards) flags |= QTextDocument::FindBackward;
    QTextCursor found = editor_->document()->find(text, editor_->textCursor(), flags);
    if (found.isNull()) {
        // Once more from the other end.
        QTextCursor from(editor_->document());
        // A new cursor stands at position 0, where a backward search would have nothing before it.
        if (backwards) from.movePosition(QTextCursor::End);
        found = editor_->document()->find(text, from, flags);
    }
    if (found.isNull()) {
        result_->setText(QString("„%1“ kommt im Text nicht vor.").arg(text));
        return false;
    }
    result_->clear();
    editor_->setTextCursor(found);
    return true;
}

// Returns whether a further hit was found, not whether something was replaced. With no hit
// selected yet, the first call merely finds one and the second replaces it.
bool FindBar::replaceOne() {
    // The found text is replaced only when it is still selected; then the next one is found.
    QTextCursor cursor = editor_->textCursor();
    const QString text = find_->text();
    const Qt::CaseSensitivity sensitivity =
        caseSensitive_->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Compared with the same case rule as the search, or a hit "Haus" for "haus" would never count
    // as the found text.
    if (!text.isEmpty() && cursor.selectedText().compare(text, sensitivity) == 0) {
        // Replaces the selection and leaves the cursor behind the new text, so findNext() goes on
        // after it.
        cursor.insertText(replace_->text());
        editor_->setTextCursor(cursor);
    }
    return findNext();
}

int FindBar::replaceAll() {
    const QString text = find_->text();
    if (text.isEmpty()) return 0;
    QTextDocument* document = editor_->document();
    QTextCursor edit(document);
    // The block groups the changes made through the other cursors too, so one undo takes them all
    // back; it has to be closed on every path.
    edit.beginEditBlock();
    int count = 0;
    // Each search goes on behind the text just inserted, so a replacement that contains the search
    // text is not searched again and the loop ends: "a" by "aa" turns "aba" into "aabaa" with
    // count 2.
    for (QTextCursor found = document->find(text, 0, flags()); !found.isNull();
         found = document->find(text, found, flags())) {
        found.insertText(replace_->text());
        ++count;
    }
    edit.endEditBlock();
    result_->setText(count == 0 ? QString("„%1“ kommt im Text nicht vor.").arg(text)
                                : QString("%1-mal ersetzt.").arg(count));
    return count;
}

QTextDocument::FindFlags FindBar::flags() const {
    QTextDocument::FindFlags flags;
    if (caseSensitive_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
    // Qt's whole words end where a letter or digit (QChar::isLetterOrNumber) meets anything
    // else: the German letters count as letters.
    if (wholeWords_->isChecked()) flags |= QTextDocument::FindWholeWords;
    return flags;
}

// Gets the keys that the focused child leaves unused. Escape ends here, while the base class
// passes other keys on to the parent.
void FindBar::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        hide();
        editor_->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace merk::werkstatt
