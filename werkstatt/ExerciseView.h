#pragma once
// The exercise's text view as the child will see it: its font, colours, width and scroll bar,
// with the layout the exercise chooses when it loads the text. It also measures fragments in
// the exercise's input box, which takes the text view's width.
#include <QStringList>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <vector>

class QLabel;
namespace merk::kit {
class TMemo;
} // namespace merk::kit

namespace merk::werkstatt {

class ExerciseView : public QWidget {
    Q_OBJECT
  public:
    explicit ExerciseView(QWidget* parent = nullptr);

    // The display lines (Windows-1252). Only the lines that changed are replaced.
    void setDisplayLines(const std::vector<std::string>& lines);

    kit::TMemo* textView() const { return view_; }
    // The text as the view breaks it into display lines at its width, one string a line.
    QStringList shownLines() const;
    // The exercise's count of display lines at the width of its first load, and its choice.
    int textLineCount() const { return lineCount_; }
    bool isWide() const { return wide_; }

    // Lines that a fragment (Windows-1252) takes in the input box, and the lines it shows.
    int inputBoxLines(const std::string& fragment);
    int inputBoxVisibleLines() const;

  private:
    // Lines head to head + removed of the lines shown became head to head + inserted.
    struct ChangedLines {
        std::size_t head, removed, inserted;
    };
    void replaceChangedLines(const std::vector<std::string>& lines, const ChangedLines& changed);
    void chooseLayout();
    static constexpr int kNotCounted = -1;

    kit::TMemo* view_;
    kit::TMemo* counter_; // hidden, at the width of the first load, for counting display lines
    kit::TMemo* box_;     // hidden, like the input box
    QLabel* info_;
    // Each display line, whether it has a word too long for a line, and its display lines.
    std::vector<std::string> lines_;
    std::vector<char> wraps_;
    std::vector<int> counts_;
    int lineCount_ = 0;
    bool wide_ = false;
    bool overlong_ = false;
    std::unordered_map<std::string, int> boxLines_; // at the current width of the box
};

} // namespace merk::werkstatt
