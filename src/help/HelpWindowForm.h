/*
 * Holds the bare pointers to the widgets and actions of the help window, with one method that
 * takes the dialog to fill and another for its texts. The pointers start as nullptr, so a member
 * must not be used before it has been assigned. The classes are only declared here, which keeps
 * this header cheap to include, but code that calls into a widget has to include that widget's own
 * header.
 */
#pragma once

class HelpViewer;
class QAction;
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The widgets of the help window: tool bar, tab widget of contents, index and
// search, page viewer, find bar and topic buttons.
class Ui_HelpWindow
{
public:
    QAction *aPrevious = nullptr;
    QAction *aNext = nullptr;
    QAction *aHome = nullptr;
    QAction *aPrint = nullptr;
    QAction *aToggleView = nullptr;
    QAction *aCompile = nullptr;
    QAction *aZoomIn = nullptr;
    QAction *aZoomOut = nullptr;
    QAction *aZoomReset = nullptr;
    QAction *aFind = nullptr;
    QAction *aCopy = nullptr;
    QVBoxLayout *vboxLayout = nullptr;
    QToolBar *toolBar = nullptr;
    QSplitter *splitter = nullptr;
    QTabWidget *twDocks = nullptr;
    QWidget *layoutWidget = nullptr;
    QGridLayout *gridLayout = nullptr;
    HelpViewer *hvHelp = nullptr;
    QWidget *wFind = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    QToolButton *tbFindClose = nullptr;
    QLineEdit *leFind = nullptr;
    QToolButton *tbFindPrevious = nullptr;
    QToolButton *tbFindNext = nullptr;
    QCheckBox *cbFindCaseSensitive = nullptr;
    QCheckBox *cbFindWholeWords = nullptr;
    QLabel *lFind = nullptr;
    QPushButton *pbPreviousTopic = nullptr;
    QPushButton *pbNextTopic = nullptr;
    QDialogButtonBox *dbbButtons = nullptr;

    // Has to run before the members above are dereferenced, since nothing in the class declaration
    // itself creates a widget.
    void setupUi(QDialog *window);
    void retranslateUi(QDialog *window);
};
