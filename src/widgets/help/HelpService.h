#pragma once

#include <QString>

class QWidget;

// The door through which the main window and the dialogs open the manual.
// The help viewer lives on a higher floor than the windows that ask for it, so
// they see only this small interface; the viewer registers its implementation
// at start-up. Until then there is no help: callers keep their help actions
// disabled (available() is false) and showTopic answers false.
class HelpService
{
public:
    virtual ~HelpService() = default;

    // The widget that owns the shared help window (the main window).
    virtual void setParentWidget(QWidget *widget) = 0;
    // Shows the shared, non-modal help window.
    virtual void showHelpWindow() = 0;
    // Runs a modal window on one topic ("ebusiness", "general#hosting", or a web
    // address); false when the help cannot be shown.
    virtual bool showTopic(const QString &topic) = 0;
    // Switches the shared help window to the manual of a language code.
    virtual void setLanguage(const QString &code) = 0;
    // Hides the shared help window, respectively deletes it.
    virtual void closeHelpWindow() = 0;
    virtual void destroyHelpWindow() = 0;
};

namespace Help {

// Registers the implementation (not owned; it must outlive its registration).
// Null unregisters.
void setService(HelpService *service);
HelpService *service();
bool available();

// Shorthands that do nothing (false) while no help is registered.
void setParentWidget(QWidget *widget);
void showHelpWindow();
bool showTopic(const QString &topic);
void setLanguage(const QString &code);
void closeHelpWindow();
void destroyHelpWindow();

} // namespace Help
