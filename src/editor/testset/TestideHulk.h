// The test-set window: the list of tests with their last results, the passed and failed counts with a
// progress bar, the description, and the commands that edit the set.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "core/execution/Situatsioon.h"
#include "editor/tapeview/Graafika.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace lindar {

class TMasin;
class TMyProgressBar;
class TTestList;
class TTooTestidel;

// Created once and shown modally any number of times. Before showing it the owner gives it the test set
// and the machine (both must outlive the showing) and puts its own current test into FMainTest. The window
// closes with Accepted after "send to the main window" (FMainTest then holds the chosen test) and with
// Rejected otherwise.
//
// While the window is active the set's runner runs the tests without a result and every stored result
// refreshes the window; when the window is left for another of the program's windows (an entry dialog, a
// message box, the main window) or closed, the run in progress is dropped and running stops. Switching to
// another program leaves the runner going.
class TTestideHulkDia : public QDialog {
    Q_OBJECT
public:
    explicit TTestideHulkDia(QWidget* parent = nullptr);
    ~TTestideHulkDia() override;

    // The set the window works on and the machine whose task type and blank+alphabet it shows tests for;
    // either may be null while the window is closed.
    void SetTestSet(TTooTestidel* set);
    void SetMachine(const TMasin* machine);
    TTooTestidel* TestSet() const { return FSet; }

    // Shows the entry dialog of the machine's task type on the test; true, with the entered test, when
    // the user confirmed it. Without it the add and edit commands do nothing.
    std::function<bool(TestRecord& test)> EnterTest;

    // The main window's test: set before showing, read after Accepted.
    TestRecord FMainTest;

    // Brings every control up to date with the set: the list's visibility and rows, the buttons that need
    // a test, the progress bar, the counts, undo and redo; repaints the list.
    void UpdateView();

    // ---- Handlers ----
    void FormActivate();
    // Commits the description, stops the runner and gives the application its own title back. Does
    // nothing while the window is not active.
    void FormDeactivate();
    // Commits the description typed in Edit1 (trimmed); records it only when it changed.
    void Edit1Exit();
    // Edit1 shows the set's description from its start.
    void ShowDescription();
    void BitBtn1Click();       // add new, after the selected test
    void BitBtn2Click();       // remove the selection
    void BitBtn3Click();       // edit the selected test
    void BitBtn6Click();       // close
    void BitBtn4Click();       // send the selected test to the main window
    void BitBtn5Click();       // add the main window's test, after the selected one
    void SpeedButton7Click();  // undo
    void SpeedButton8Click();  // redo
    void SpeedButton3Click();  // cut
    void SpeedButton4Click();  // copy
    void SpeedButton5Click();  // paste before the selected test
    void SpeedButton6Click();  // help
    void DrawGrid1RowMoved(int from, int to);
    // The keys of the list and of the four buttons; true when the key was a command's.
    bool DrawGrid1KeyDown(const QKeyEvent& key);
    void DrawGrid1DrawCell(int col, int row, QPainter& painter, const QRect& rect, bool selected);

    bool Active() const { return FActive; }

    // ---- Controls ----
    QWidget* Panel1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn6;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton7, *SpeedButton8, *SpeedButton3, *SpeedButton4, *SpeedButton5,
        *SpeedButton6;
    QFrame* Panel4;
    TMyProgressBar* ProgressBar;
    QLineEdit *Edit2, *Edit3, *Edit1;
    TTestList* DrawGrid1;

    // ---- Layout in characters of the list's font ----
    int FCharWidth = 0;
    int FCharHeight = 0;
    int FNumberX = 0;
    int FNumberY = 0;
    QImage FMarkerStrip;  // FMarkerCells faint head markers, one character high
    int FMarkerCells = 0;
    TGraafika FPainter;

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void CreateTopBand();
    void FormResize();
    // The list's font: every character advances exactly FCharWidth pixels.
    QFont ListFont() const { return FListFont; }
    void EnsureMarkerCells(int m);
    // The selected test, or the default test of the task type while the set is empty.
    TestRecord SelectedOrDefault() const;
    // Inserts after the selected test (or as test 1 into an empty set) and selects it.
    void InsertAfterSelected(const TestRecord& test);
    bool ListShown() const;

    struct TPen;
    void Label(QPainter& p, TPen& pen, const QString& text);
    // A sunken box n characters wide holding the text; the pen moves past it and one character more.
    void NumberBox(QPainter& p, TPen& pen, const QString& number, int n);
    // A NumberBox as wide as its text.
    void TextBox(QPainter& p, TPen& pen, const QString& text);
    void Box(QPainter& p, const QRect& box, const QColor& background, const QString& text);
    void SunkenBorder(QPainter& p, const QRect& box);
    void DrawNumericForm(QPainter& p, const QRect& rect, int position, TPen& pen);
    void DrawConfigurationForm(QPainter& p, const QRect& rect, int position, TPen& pen);
    void DrawTape(QPainter& p, const QRect& inner, const TestTape& tape, int head, int m, const QColor& background);

    TTooTestidel* FSet = nullptr;
    const TMasin* FMachine = nullptr;
    QFont FListFont;
    bool FActive = false;
};

}  // namespace lindar
