#pragma once
// The program's one window: its controls, its state and its routines. The members
// are defined in the folder of the subsystem they belong to:
//   app/   layout, start-up, help box, end, documentation, dedication, version switch
//   text/  loading a text and the load button
//   flow/  exercise states, work button, writing phase, check and correction grid
//   score/ score counter, records, record-name prompt, completion screen
//   media/ sound cues and the record picture
#include "kit/Form.h"
#include "kit/OpenDialog.h"
#include "score/RecordTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

class TBitBtn;
class TImage;
class TLabel;
class TMediaPlayer;
class TMemo;
class TPanel;

// Values of ExerciseState.
enum : int {
    StateReady = 0,       // ready to show the next fragment
    StateShown = 1,       // fragment shown for memorising; first attempt
    StateWrong = 2,       // last check wrong; next attempt
    StateMatched = 3,     // input length has matched the fragment length
    StateChecking = 4,    // the check runs
    StateFinished = 9,    // the whole text was written correctly
    StateRecordName = 77, // the record-name prompt is open
};

class TMerkflunderF : public TForm {
    Q_OBJECT
public:
    TMerkflunderF();
    ~TMerkflunderF() override;

    // Controls, in declaration order.
    TPanel* TextP;
    TMemo* textM;
    TOpenDialog OpenDialog1;
    TMemo* schnipsM;
    TPanel* InOutP;
    TPanel* SchaltP;
    TBitBtn* EndeBB;
    TBitBtn* TextLoadBB;
    TBitBtn* WorkBB;
    TPanel* titelP;
    TMemo* HilfeM;
    TLabel* DiffL;
    TLabel* titelL;
    TLabel* versionsL;
    TLabel* wwwL;
    TPanel* PunkteP;
    TLabel* PunkteTL;
    TLabel* PunkteL;
    TLabel* AufgabeL;
    TLabel* FehlerL;
    TPanel* KorrekturP;
    TMemo* InOutM;
    TMemo* dokuM;
    TBitBtn* dokuBB;
    TMediaPlayer* TonMP;
    TImage* jpgI;
    TPanel* WidmungsP;
    TMemo* WidmungsM;

    // Event handlers.
    void EndeBBClick();
    void TextLoadBBClick();
    void WorkBBClick();
    void FormActivate();
    void InOutMChange();
    void InOutMRefused(const QString& input);
    void dokuBBClick();
    void versionsLClick();
    void titelLClick();
    void wwwLClick();

    // Routines.
    void ShowHelp(int code);
    bool LoadText(); // false when an opened file could not be read
    void ShowFragment();
    void WritePhase();
    void EnterRecordName();
    void CheckInput();
    void LoadDoc();
    void AddPoints(int n);
    void BuildCorrectionGrid();
    void ShowFinish();
    void PlayCue(std::uint8_t kind);
    void LoadRecordsTable();
    void SaveRecordsTable();
    void InsertRunningScore();
    void InsertScoreAtEnd();
    void LoadPicture();
    // What the input box takes: Windows-1252 characters, and no "þ" in a record name.
    bool InputAllowed(const QString& input) const;

    // State of the run.
    bool QuitFlag = false;
    std::string TextFileName;
    int FragmentCount = 0;
    int TextLineCount = 0;
    int ExerciseState = StateReady;
    int FragmentIndex = 0;
    int TaskNumber = 0;
    bool WorkPressed = false;
    bool StopFlag = false;
    int TrackedInputLength = 0;
    std::string CurrentInput;
    int ErrorCount = 0;
    std::array<TLabel*, 84> GridLabels{};
    int Points = 0;
    RecordTable Records = DefaultRecords();
    std::array<std::int32_t, 3>& RecordScores = Records.scores; // [0] is rank 1
    std::array<std::string, 3>& RecordNames = Records.names;
    std::string PlayerName;
    bool NameTyped = false;
    bool SoundOn = false;
    // The score the completion screen entered into the records, while the score has not moved
    // since: the end button does not enter it a second time.
    std::optional<int> ScoreEnteredAtFinish;
    // Checks run so far. A writing loop ends once a check has run inside it, also when the
    // input's tracked length no longer equals the fragment's (keys queued behind the click).
    int CheckCount = 0;

    // A whole number from 0 to 9.
    int RandomDigit();
    // Restarts the digits from seed instead of the clock, so that a test run repeats.
    void SeedRandomDigits(std::uint32_t seed) { random_.seed(seed); }
    // True when the waiting loops must end: the end button was pressed or the window closed.
    bool MustQuit() const;
    // The fragment at index, from the fragment list.
    std::string Fragment(int index) const;

private:
    void ShowLengthFeedback(int d);
    void RestartInput();
    void RightAnswer(const std::string& F);
    void WrongAnswer(const std::string& F, const std::string& I);
    void FillCorrectionGrid(const std::string& F, const std::string& I);
    void CreateControls();
    void CreateMediaControls();
    void ConnectHandlers();
    void SetTabOrder();
    std::mt19937 random_;
};
