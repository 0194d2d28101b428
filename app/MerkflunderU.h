#pragma once
// The program's one window: its controls, its state and its routines. The members
// are defined in the folder of the subsystem they belong to:
//   app/   layout, start-up, help box, end, documentation, dedication, version switch
//   text/  loading a text and the load button
//   flow/  exercise states, work button, writing phase, check and correction grid
//   score/ score counter, records, record-name prompt, completion screen
//   media/ sound cues and the record picture
//
// How the waiting loops nest. Everything runs on the one UI thread. Three routines wait by
// pumping events: the writing phase (flow/WritePhase.cpp), the record-name prompt with its
// two waits (score/RecordPrompt.cpp) and the pause between two steps of the score counter
// (score/ScoreCounter.cpp). While one of them pumps, any handler can run inside it: the click
// on "Prüfen" runs the check inside the writing loop, and the check may run the score counter
// and the name prompt further inside. The state keeps such nested clicks in order (in
// StateChecking, StateFinished and StateRecordName the work button only sets WorkPressed;
// flow/StateTable.h lists every step, and Go makes it). Three flags end the loops:
//   QuitFlag    (end button)                  ends every loop at its next pass;
//   StopFlag    (completion, end button)      ends the writing loop;
//   WorkPressed (every work-button click)     ends the writing loop once the tracked input
//                                             length equals the fragment's, and ends the
//                                             prompt's second wait.
// Closing the window by its frame ends every loop too (MustQuit), without saving.
#include "app/HelpMessages.h"
#include "kit/Form.h"
#include "kit/OpenDialog.h"
#include "score/RecordTable.h"
#include "score/RecordsFile.h"
#include "text/ExerciseText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace merk {

namespace kit {
class TBitBtn;
class TImage;
class TLabel;
class TMediaPlayer;
class TMemo;
class TPanel;
} // namespace kit

// Kinds of sound cues (PlayCue).
enum CueKind : std::uint8_t {
    CueWrong = 1,      // "o-oh.wav": wrong input
    CueRight = 2,      // "bip.wav": right input, fragments remain
    CueCompleted = 3,  // "hahn.wav": the text is completed
    CueRecordName = 4, // "tusch.wav": the record-name prompt opens
};

// Values of ExerciseState. The numbers are kept: the waiting loops compare ranges of them
// (StateShown to StateChecking is the writing phase and its check).
enum StateCode : int {
    StateReady = 0,       // ready to show the next fragment
    StateShown = 1,       // fragment shown for memorising; first attempt
    StateWrong = 2,       // last check wrong; next attempt
    StateMatched = 3,     // input length has matched the fragment length
    StateChecking = 4,    // the check runs
    StateFinished = 9,    // the whole text was written correctly
    StateRecordName = 77, // the record-name prompt is open
    StateAny = -1,        // only in the transition table: a row for every state
};

// What moves the exercise from one state to another. The window raises each through Go.
enum class StateEvent : std::uint8_t {
    TextLoaded,    // "Text laden" loaded a text with fragments
    WorkClicked,   // the work button was clicked
    FragmentShown, // the fragment stands in the input box, read-only
    LengthMatched, // in the writing phase, the input came to the fragment's length
    CheckStarted,  // the check took the input
    RightNotLast,  // the check found the input right, and fragments remain
    RightLast,     // the check found the last fragment right
    Wrong,         // the check found the input wrong
    RecordBeaten,  // a right answer lifted the score above the lowest record (once a run)
    NameEntered,   // the record-name prompt took the name
};

class TMerkflunderF;

// One step of the exercise (the table is flow/StateTable.h): in state from, event sets the
// state to, then runs the routine step, if any.
struct StateTransition {
    StateCode from; // StateAny: in every state without a row of its own
    StateEvent event;
    StateCode to;
    void (TMerkflunderF::*step)();
};

class TMerkflunderF : public kit::TForm {
    Q_OBJECT
  public:
    TMerkflunderF();
    ~TMerkflunderF() override;

    // Controls, in declaration order.
    kit::TPanel* TextP; // the blue text panel holding the text view, picture and grid
    kit::TMemo* textM;  // the text view: the loaded text, not-found lines, completion screen
    kit::TOpenDialog OpenDialog1; // the open dialog for a text when "Merkflunder.txt" is missing
    kit::TMemo* schnipsM;         // hidden list of fragments, one a line
    kit::TPanel* InOutP;          // the maroon panel of the input box
    kit::TPanel* SchaltP;         // the purple control column on the right
    kit::TBitBtn* EndeBB;         // "Programm-Ende": saves the records and ends the program
    kit::TBitBtn* TextLoadBB;     // "Text laden"
    kit::TBitBtn* WorkBB; // the work button: "Übung starten", "Schreiben", "Prüfen", "Fortsetzen"
    kit::TPanel* titelP;  // the title bar panel
    kit::TMemo* HilfeM;   // the help box with the numbered messages
    kit::TLabel* DiffL;   // length label: characters missing or in excess
    kit::TLabel* titelL;  // the title; a click shows the dedication
    kit::TLabel* versionsL;   // version text; a click enables the work button
    kit::TLabel* wwwL;        // web text; a click switches the sound cues on and off
    kit::TPanel* PunkteP;     // the score panel
    kit::TLabel* PunkteTL;    // "Punkte:"
    kit::TLabel* PunkteL;     // the running score, counted step by step
    kit::TLabel* AufgabeL;    // "Aufgabe: n", fragments shown so far
    kit::TLabel* FehlerL;     // "Fehler: n", wrong answers so far
    kit::TPanel* KorrekturP;  // the red correction panel with the grid cells
    kit::TMemo* InOutM;       // the yellow input box
    kit::TMemo* dokuM;        // the documentation view
    kit::TBitBtn* dokuBB;     // shows and hides the documentation view
    kit::TMediaPlayer* TonMP; // plays the sound cues
    kit::TImage* jpgI;        // the record picture
    kit::TPanel* WidmungsP;   // the dedication panel
    kit::TMemo* WidmungsM;    // the dedication text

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
    // F1: reads out where the exercise stands, through assistive technology: the length
    // caption while the child writes, else the help box's message.
    void F1KeyPress();

    // Routines.
    // Makes the step the transition table has for event in the current state: sets the
    // state, then runs the step's routine. An event without a row changes nothing.
    void Go(StateEvent event);
    void ShowHelp(int code);
    // Reads the help box's message out through assistive technology (a right or wrong check,
    // the name prompt, the completion): the box never has the focus.
    void AnnounceHelp();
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

    // State of the run: one set for the whole run of the program.
    bool QuitFlag = false;    // the end button was pressed: every waiting loop ends
    std::string TextFileName; // the file name the not-found lines name
    std::string TextFilePath =
        text::kExerciseFileName;          // the file the load button reads (local bytes)
    int FragmentCount = 0;                // fragments of the loaded text
    int TextLineCount = 0;                // display lines of the text view after the load
    StateCode ExerciseState = StateReady; // where the exercise stands (table above)
    int FragmentIndex = 0;                // the current fragment, from 0
    int TaskNumber = 0;                   // fragments shown so far
    bool WorkPressed = false;             // the work button was clicked (see the loops above)
    bool StopFlag = false;                // the writing loop must end
    int TrackedInputLength = 0;           // input length the input guard last accepted
    std::string CurrentInput;             // the input box's text as the change handler last saw it
    int ErrorCount = 0;                   // wrong answers so far
    std::array<kit::TLabel*, 84> GridLabels{}; // the correction grid's cells, two rows of 42
    int Points = 0;                            // the running score, never negative
    score::RecordTable Records = score::DefaultRecords(); // the records, rank 1 first
    std::array<std::int32_t, score::kRecordCount>& RecordScores = Records.scores; // [0] is rank 1
    std::array<std::string, score::kRecordCount>& RecordNames = Records.names;
    std::string PlayerName; // the name a new record is entered under
    // Every entry this run made in Records, in order: the end button enters them into the
    // table the file holds then, which another window may have changed meanwhile.
    std::vector<score::RecordEntry> RecordsEntered;
    bool NameTyped = false; // the name prompt ran this run: it comes at most once
    bool SoundOn = false;   // the sound cues are switched on (off at every start)
    // The score the completion screen entered into the records, while the score has not moved
    // since: the end button does not enter it a second time.
    std::optional<int> ScoreEnteredAtFinish;
    // Checks run so far. A writing loop ends once a check has run inside it, also when the
    // input's tracked length no longer equals the fragment's (keys queued behind the click).
    int CheckCount = 0;

    // A whole number from 0 to 9 (DrawDigit in flow/Amounts.h).
    int RandomDigit();
    // Restarts the digits from seed instead of the clock, so that a test run repeats.
    void SeedRandomDigits(std::uint32_t seed) { random_.seed(seed); }
    // True while the child writes: the writing phase runs and its box takes keys.
    bool Writing() const;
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
    void NameControls();
    std::mt19937 random_;
};

} // namespace merk
