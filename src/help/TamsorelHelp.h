#pragma once

#include <QString>

class QWidget;
class HelpWindow;

// The one door to the manual. Opens the shared help window (non-modal, kept
// for reuse: closing only hides it) or a modal window on one topic of the
// manual, and chooses the manual's language by help filter ("pavoline fr");
// a language the collection lacks falls back to English. Every operation is
// static; the only process-wide value is the help parent widget.
class TamsorelHelp
{
public:
    TamsorelHelp() = default;

    // Stores the widget that parents the shared help window (not owned).
    static void setParentWidget(QWidget *widget);
    static QWidget *parentWidget();
    // "pavoline " + code.
    static QString languageFilter(const QString &code);

    static void showHelpWindow();
    // Modal window on topic; false when the help settings are missing.
    static bool showTopic(const QString &topic);
    static bool showMinimalTopic(const QString &topic);
    static void setLanguage(const QString &code);
    static QString currentLanguage();
    static void closeHelpWindow();
    static void destroyHelpWindow();

    // Makes TamsorelHelp the program's help service (see HelpService) and
    // reads the help settings from the application settings. Called at start-up.
    static void registerService();
    static void unregisterService();

private:
    static void chooseFilter(HelpWindow *window, const QString &filter);
    static void showSettingsMissing(QWidget *parent);
};
