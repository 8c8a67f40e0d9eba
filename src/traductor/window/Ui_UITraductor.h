/*
 * Holds public pointers to the parts of the form, so the window reaches a widget directly instead
 * of searching for it by name. They start null, and setupUi is given the main window whose form
 * they describe. There is no destructor, so destroying this object deletes none of the widgets;
 * their lifetime has to come from elsewhere, in Qt normally from a parent object. A raw pointer is
 * not cleared when its widget is deleted, so none may be used after that.
 */
#pragma once

#include <QtWidgets>

// A forward declaration is enough for the two pointers below; code that calls a method on either
// editor has to include the full class definition.
class QtSpellCheckingTextEdit;

// The translation editor's form: every action, page, widget and layout of the
// window, named by object name, with their fixed properties and texts. All
// behaviour belongs to the window; the window's slots are connected by name.
class Ui_UITraductor
{
public:
    QAction *aSave = nullptr;
    QAction *aTraductor = nullptr;
    QAction *aSettings = nullptr;
    QAction *aExport = nullptr;
    QAction *aSeparator = nullptr;
    QWidget *centralwidget = nullptr;
    QVBoxLayout *vboxLayout = nullptr;
    QLabel *lInformations = nullptr;
    QStackedWidget *swPages = nullptr;

    QWidget *wTraductor = nullptr;
    QVBoxLayout *vboxLayout1 = nullptr;
    QGroupBox *gbFiltering = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *hboxLayout = nullptr;
    QCheckBox *cbShowFinished = nullptr;
    QCheckBox *cbShowContext = nullptr;
    QGridLayout *gl_2 = nullptr;
    QLabel *lContext = nullptr;
    QPushButton *pbClearContext = nullptr;
    QComboBox *cbContext = nullptr;
    QLabel *lSearch = nullptr;
    QPushButton *pbClearSearch = nullptr;
    QLineEdit *leSearch = nullptr;
    QHBoxLayout *hboxLayout1 = nullptr;
    QLabel *lCurrentContext = nullptr;
    QLabel *lCurrentContextInfos = nullptr;
    QLabel *lMask = nullptr;
    QComboBox *cbMasks = nullptr;
    QSplitter *sTraductor = nullptr;
    QTreeView *tvSource = nullptr;
    QGroupBox *gbTranslation = nullptr;
    QGridLayout *gridLayout = nullptr;
    QTextEdit *teTargetSourceText = nullptr;
    QLabel *lSource = nullptr;
    QtSpellCheckingTextEdit *teSourceTranslation = nullptr;
    QLabel *lTarget = nullptr;
    QCheckBox *cbFinished = nullptr;
    // A QTabBar carries tabs but no pages, so changing the tab swaps no text by itself: code that
    // reacts to the current index has to do that.
    QTabBar *tbPluralForms = nullptr;
    QtSpellCheckingTextEdit *teTargetTranslation = nullptr;
    QTreeView *tvGuesses = nullptr;

    QWidget *wSettings = nullptr;
    QGridLayout *gridLayout_5 = nullptr;
    QWidget *widget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QGridLayout *gridLayout1 = nullptr;
    QLabel *lTSSource = nullptr;
    QComboBox *cbTSSource = nullptr;
    QLabel *lTSTarget = nullptr;
    QComboBox *cbTSTarget = nullptr;
    QPushButton *pbAddLanguage = nullptr;
    QCheckBox *cbDeveloperInterface = nullptr;
    QCheckBox *cbAdvancedInterface = nullptr;
    QGroupBox *gbStatisticsInfos = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *lSourceTotalWords = nullptr;
    QLabel *lSourceTotalWordsCount = nullptr;
    QLabel *lTargetTotalWords = nullptr;
    QLabel *lTargetTotalWordsCount = nullptr;
    QGroupBox *gbAppExportImport = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QLabel *lAppExport = nullptr;
    QPushButton *pbAppExport = nullptr;
    QPushButton *pbAppImport = nullptr;
    QGroupBox *gbWebExportImport = nullptr;
    QGridLayout *gridLayout_4 = nullptr;
    QLabel *lWebExport = nullptr;
    QPushButton *pbWebExport = nullptr;
    QPushButton *pbWebImport = nullptr;
    QCheckBox *cbExportImportCSV = nullptr;

    QWidget *wExport = nullptr;
    QVBoxLayout *vboxLayout2 = nullptr;
    QVBoxLayout *vboxLayout3 = nullptr;
    QLabel *lTargetPath = nullptr;
    QLabel *lTargetPathInfos = nullptr;
    QHBoxLayout *hboxLayout2 = nullptr;
    QListWidget *lwExport = nullptr;
    QVBoxLayout *vboxLayout4 = nullptr;
    QLabel *lExportInformations = nullptr;
    QLabel *label = nullptr;
    QPushButton *pbDelete = nullptr;

    QToolBar *toolBar = nullptr;

    // The pointers above are null until assigned, so this has to run before the window uses any of
    // them.
    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
};
