#pragma once
// German spell checking with one Hunspell dictionary, chosen by the locale: de_AT or de_CH
// when the locale asks for it and that dictionary is installed, else de_DE. The dictionaries are
// looked for in MERKFLUNDER_HUNSPELL_DIR, else /usr/share/hunspell. Words the teacher adds go to
// a word list of their own in the user's data folder ("merkflunder/woerterbuch.txt"), read at
// start; they can be taken out again. A word ignored is taken as correct until the checker goes
// (the workshop closes). Every word's verdict is kept, so that a word is looked up once however
// often it is shown.
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

namespace merk::werkstatt {

// A word in a line of text and where it starts (UTF-16 units).
struct WordAt {
    QString text;
    int start = 0;
};

// The word of letters around position in text (a position just behind a word counts too).
WordAt WordAtPosition(const QString& text, int position);
// The word of letters the character at index belongs to; empty when that is no letter.
WordAt WordOfCharacter(const QString& text, int index);

class SpellChecker {
  public:
    // The checker for locale, or nullptr when no German dictionary is installed.
    static std::unique_ptr<SpellChecker> forLocale(const QLocale& locale);
    ~SpellChecker();

    QString dictionaryName() const { return name_; } // "de_DE"
    bool isCorrect(const QString& word);
    // The verdict on word when it was looked up before; nothing when not.
    std::optional<bool> knownVerdict(const QString& word) const;
    QStringList suggestions(const QString& word);
    // Takes word as correct from now on and writes it to the personal word list. False when the
    // list could not be written: the word is correct all the same, until the checker goes.
    bool addWord(const QString& word);
    // Takes a word added before out of the personal word list. False when the list could not be
    // written: the word is wrong all the same, until the checker goes.
    bool removeWord(const QString& word);
    // True for a word of the personal word list.
    bool isAdded(const QString& word) const { return added_.contains(word); }
    // Takes word as correct until the checker goes, without writing it anywhere.
    void ignore(const QString& word);

    // The folder searched for dictionaries and the personal word list's file.
    static QString dictionaryFolder();
    static QString personalListPath();

  private:
    SpellChecker(const QString& folder, const QString& name);
    std::string encode(const QString& word) const;
    QString decode(const std::string& word) const;
    bool writeList() const;

    std::unique_ptr<Hunspell> hunspell_;
    QString name_;
    bool utf8_ = true;
    QHash<QString, bool> verdicts_;
    QStringList added_; // the personal word list, in its order
    QSet<QString> ignored_;
};

} // namespace merk::werkstatt
