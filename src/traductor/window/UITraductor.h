#pragma once

#include "traductor/exchange/CsvExchange.h"
#include "traductor/window/TraductorSession.h"
#include "traductor/window/Ui_UITraductor.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QPoint>
#include <QStringList>

class DetailledView;
class MessageModel;
class MessageModelProxy;
class MessageNode;
class PhraseModel;
class StylizedButton;
class StylizedGroupButton;

// The translation editor: a tool window over the main window in which the
// program's interface texts and the sites' messages are translated. It keeps
// the source and the target catalogue of the current catalogue set loaded,
// shows the messages with their guesses, saves the user's working copies,
// releases them as the QM files the program loads, exchanges them as CSV
// files and zip packages, and remembers its session.
class UITraductor : public QMainWindow, public Ui_UITraductor
{
    Q_OBJECT
public:
    explicit UITraductor(QWidget *parent = nullptr);
    ~UITraductor() override;

    QString sourceLocale() const { return m_sourceLocale; }
    // True when the current set has a reference catalogue in `lang`.
    bool hasSourceCatalogue(const QString &lang) const;
    QString targetLocale() const { return m_targetLocale; }
    bool developerInterface() const { return m_developerInterface; }
    bool advancedInterface() const { return m_advancedInterface; }
    QStringList predefinedLanguages() const { return m_predefinedLanguages; }
    QString settingsFilePath() const { return m_settingsFilePath; }
    QString sourcePath() const { return m_sourcePath; }
    QString targetPath() const { return m_targetPath; }
    QString qmPath() const { return m_qmPath; }
    QStringList filesMask() const { return m_filesMask; }
    bool isTranslationModified() const;
    QString currentMask() const;
    double finishedPercent() const { return m_finishedPercent; }
    // True while a catalogue is being loaded (closing is refused meanwhile).
    bool isBusy() const { return m_busy > 0; }

    MessageModel *sourceModel() const { return m_sourceModel; }
    MessageModel *targetModel() const { return m_targetModel; }
    MessageModelProxy *proxy() const { return m_proxy; }
    PhraseModel *guessesModel() const { return m_guessesModel; }
    const TraductorSession &session() const { return m_session; }

    // Whether an exchange export leaves this source text out: shortcut texts
    // such as "Ctrl+S", which every language writes alike.
    static bool isExcludedSourceText(const QString &text);

signals:
    void applyTranslationRequested(const QString &lang = QString());

public slots:
    void setEnabled(bool enabled);
    void setSettingsFilePath(const QString &path);
    void setSourcePath(const QString &path);
    void setTargetPath(const QString &path);
    void setFilesMask(const QStringList &masks);
    // False, with nothing loaded and nothing said, for an empty code.
    bool setSourceLocale(const QString &lang);
    bool setTargetLocale(const QString &lang);
    void setQmPath(const QString &path);
    void setDeveloperInterface(bool on);
    void setAdvancedInterface(bool on);
    void setPredefinedLanguages(const QStringList &languages);
    void setTranslationModified(bool modified);
    bool saveTranslation();
    void initGui();
    void updateLabelInformations();
    void fillGuesses(const QString &text);
    void rebuildPackages();

protected slots:
    void on_toolBar_actionTriggered(QAction *action);
    void on_aSave_triggered();
    void on_swPages_currentChanged(int index);
    void on_cbShowFinished_toggled(bool toggled);
    void on_cbShowContext_toggled(bool toggled);
    void on_pbClearContext_clicked();
    void on_cbContext_currentIndexChanged(int id);
    void on_pbClearSearch_clicked();
    void on_leSearch_textChanged(const QString &text);
    void on_tvSource_doubleClicked(const QModelIndex &index);
    void on_cbTSSource_currentIndexChanged(int index);
    void on_cbTSTarget_currentIndexChanged(int index);
    void on_teTargetTranslation_textChanged();
    void on_cbFinished_clicked(bool checked);
    void on_tvGuesses_doubleClicked(const QModelIndex &index);
    void on_pbAddLanguage_clicked();
    void on_pbDelete_clicked();
    void on_pbAppExport_clicked();
    void on_pbAppImport_clicked();
    void on_pbWebExport_clicked();
    void on_pbWebImport_clicked();
    void sbApply_clicked();
    void sbApplySource_clicked();
    void sbApplyTarget_clicked();
    void tvSource_currentChanged(const QModelIndex &current, const QModelIndex &previous);

protected:
    void closeEvent(QCloseEvent *event) override;
    // A switch of the interface language, made from this window or another,
    // reaches every text it shows.
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TraductorBusy;
    int message(const QString &text, const QString &informative = QString(), const QString &title = QString());
    bool askYesNo(const QString &text, const QString &informative, int defaultButton);
    QString maskOf(int index) const;
    int indexOfCode(const QComboBox *box, const QString &code) const;
    MessageNode *currentMessage() const;
    void showAllContexts();
    void retranslate();
    // The labels that name the languages and the catalogue set.
    void refreshLanguageLabels();
    MessageNode *targetCounterpart(const MessageNode *source) const;
    MessageNode *ensureTargetCounterpart(const MessageNode *source);
    // The translation box holds the first length variant of the shown form
    // (the only one of a message that is not plural); what is typed there
    // replaces that variant only.
    void showTargetTranslation(const MessageNode *target);
    void storeTypedTranslation(MessageNode *target);
    void showPluralForm(int form);
    void retranslatePluralForms();
    bool copyReferenceTarget(const QString &lang);
    bool createTargetFromEnglish(const QString &lang);
    void syncFinishedMarks();
    void computeStatistics();
    bool releaseMask(int index);
    bool releaseAllMasks();
    void exportExchange(bool web);
    void importExchange(bool web);
    void collectExchangeEntries(int maskIndex, ExchangeMap &map, QStringList &log, int &words, int &characters,
                                int &cs, bool includeFinished);
    bool applyExchangeEntries(int maskIndex, const ExchangeMap &map);
    bool writeCsvExchange(const QString &path, const ExchangeMap &map);
    bool readCsvExchange(bool web, ExchangeMap &map);
    QString proposedExchangeFile(bool web) const;

    QActionGroup *pageActions = nullptr;
    MessageModelProxy *m_proxy = nullptr;
    MessageModel *m_sourceModel = nullptr;
    MessageModel *m_targetModel = nullptr;
    PhraseModel *m_guessesModel = nullptr;
    TraductorSession m_session;
    QString m_settingsFilePath;
    QString m_sourcePath;
    QString m_targetPath;
    QStringList m_filesMask;
    QString m_sourceLocale;
    QString m_targetLocale;
    QString m_qmPath;
    DetailledView *sourceTextView = nullptr;
    DetailledView *guessesView = nullptr;
    StylizedGroupButton *applyGroup = nullptr;
    StylizedButton *releaseButton = nullptr;
    StylizedButton *applySourceButton = nullptr;
    StylizedButton *applyTargetButton = nullptr;
    bool m_developerInterface = false;
    bool m_advancedInterface = false;
    QPoint dragStartPosition;
    double m_finishedPercent = 0;
    QStringList m_predefinedLanguages;
    QAction *applyGroupAction = nullptr;
    int m_busy = 0;
    int m_abortDepth = 0;
    // The shown message's other length variants, with their separators,
    // kept while its first one is typed.
    QString m_otherVariants;
    // The plural form shown in the translation box (0 for other messages).
    int m_shownForm = 0;
};
