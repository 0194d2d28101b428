/*
 * Checks words with Hunspell and keeps the user's own word list. The constructor loads a
 * dictionary and feeds the saved list into it; later changes go to Hunspell, to the remembered
 * verdicts and, for added or removed words, to the file. isCorrect asks Hunspell once per word and
 * then answers from verdicts_, so whatever changes a word's standing must also update its entry
 * there.
 */
#include "werkstatt/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

namespace merk::werkstatt {

namespace {

// Dictionaries to try for locale, best first.
QStringList Candidates(const QLocale& locale) {
    // For Austrian German this gives de_AT, then de_DE; a locale in another language gets de_DE
    // alone.
    QStringList names;
    if (locale.language() == QLocale::German) {
        if (locale.territory() == QLocale::Austria) names << "de_AT";
        if (locale.territory() == QLocale::Switzerland) names << "de_CH";
    }
    names << "de_DE";
    return names;
}

bool IsLetter(QChar c) {
    // Combining marks count, so an "ä" stored as "a" plus a mark does not split its word.
    return c.isLetter() || c.isMark();
}

} // namespace

// The position lies between characters, and a word touching it on either side is found: in "Der
// Hund" both 0 and 3 give "Der", 4 gives "Hund" with start 4.
WordAt WordAtPosition(const QString& text, int position) {
    int start = std::clamp(position, 0, int(text.size()));
    int end = start;
    while (start > 0 && IsLetter(text.at(start - 1)))
        --start;
    while (end < text.size() && IsLetter(text.at(end)))
        ++end;
    return {text.mid(start, end - start), start};
}

WordAt WordOfCharacter(const QString& text, int index) {
    // Here the character itself must be a letter: index 3 in "Der Hund" is the blank and gives no
    // word, though WordAtPosition would find "Der".
    if (index < 0 || index >= text.size() || !IsLetter(text.at(index))) return {{}, index};
    return WordAtPosition(text, index);
}

QString SpellChecker::dictionaryFolder() {
    const QString folder = qEnvironmentVariable("MERKFLUNDER_HUNSPELL_DIR");
    return folder.isEmpty() ? QString("/usr/share/hunspell") : folder;
}

QString SpellChecker::personalListPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/merkflunder/woerterbuch.txt";
}

// Takes the first candidate with both of its files present; null when there is none, which the
// caller has to handle.
std::unique_ptr<SpellChecker> SpellChecker::forLocale(const QLocale& locale) {
    const QDir folder(dictionaryFolder());
    for (const QString& name : Candidates(locale)) {
        if (folder.exists(name + ".dic") && folder.exists(name + ".aff"))
            return std::unique_ptr<SpellChecker>(new SpellChecker(folder.path(), name));
    }
    return nullptr;
}

SpellChecker::SpellChecker(const QString& folder, const QString& name) : name_(name) {
    const QByteArray aff = QFile::encodeName(folder + "/" + name + ".aff");
    const QByteArray dic = QFile::encodeName(folder + "/" + name + ".dic");
    hunspell_ = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    // Must be set before the list is read, because encode() depends on it. Case and hyphens are
    // dropped, so "UTF-8" and "utf8" both match.
    utf8_ = QString::fromStdString(hunspell_->get_dict_encoding()).toUpper().remove('-') == "UTF8";
    QFile list(personalListPath());
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString word = in.readLine().trimmed();
        if (word.isEmpty() || added_.contains(word)) continue;
        // Hunspell keeps added words in memory only, so they are given to it again each time a
        // checker is made.
        hunspell_->add(encode(word));
        added_ << word;
    }
}

SpellChecker::~SpellChecker() = default;

// Other dictionaries than UTF-8 ones are in ISO 8859-1 or -15, which hold the German letters
// at the same codes.
std::string SpellChecker::encode(const QString& word) const {
    return utf8_ ? word.toStdString() : word.toLatin1().toStdString();
}

QString SpellChecker::decode(const std::string& word) const {
    return utf8_ ? QString::fromStdString(word)
                 : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

bool SpellChecker::isCorrect(const QString& word) {
    const auto known = verdicts_.constFind(word);
    if (known != verdicts_.constEnd()) return *known;
    const bool correct = ignored_.contains(word) || hunspell_->spell(encode(word));
    verdicts_.insert(word, correct);
    return correct;
}

// Looks only at what isCorrect, addWord or ignore has stored; nothing means the word has no
// verdict yet, not that it is wrong.
std::optional<bool> SpellChecker::knownVerdict(const QString& word) const {
    const auto known = verdicts_.constFind(word);
    if (known == verdicts_.constEnd()) return std::nullopt;
    return *known;
}

QStringList SpellChecker::suggestions(const QString& word) {
    QStringList result;
    for (const std::string& s : hunspell_->suggest(encode(word)))
        result << decode(s);
    return result;
}

// Replaces an earlier "wrong" verdict at once. False means only that the list was not saved: the
// word still counts as correct in this checker.
bool SpellChecker::addWord(const QString& word) {
    hunspell_->add(encode(word));
    verdicts_.insert(word, true);
    if (!added_.contains(word)) added_ << word;
    return writeList();
}

bool SpellChecker::removeWord(const QString& word) {
    hunspell_->remove(encode(word));
    // Forgotten rather than set to false: the next isCorrect decides anew, and a word that is also
    // ignored stays correct.
    verdicts_.remove(word);
    added_.removeAll(word);
    return writeList();
}

void SpellChecker::ignore(const QString& word) {
    // Kept apart from the verdict, which removeWord may erase. It is not written to the list, so
    // it ends with this checker.
    ignored_.insert(word);
    verdicts_.insert(word, true);
}

bool SpellChecker::writeList() const {
    // The whole list anew, put in place when complete: a failed write leaves the old list.
    const QString path = personalListPath();
    // QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile list(path);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    for (const QString& word : added_)
        list.write(word.toUtf8() + "\n");
    // commit() also fails if one of the writes above did, so their results need no check of their
    // own.
    return list.commit();
}

} // namespace merk::werkstatt
