#pragma once

#include <QPointer>
#include <QWidget>

class QKeySequence;
class QSpinBox;
#include <QToolButton>
class WysiwygComponentData;
class WysiwygInspector;
class WysiwygModuleGeneric;
class WysiwygPropertiesManager;
class WysiwygScene;
class WysiwygView;
class WebProject;

// One tab of the inspector window. A sheet never edits component data itself:
// it shows and edits the working copies of the selected components' modules
// through its properties manager, which writes each change into the data as
// an undo step.
//
// A kind's sheet is a class named Inspector<Kind>_<tab> (its class name is
// what the kind's module lists among its sheet names), registered with the
// sheet factory. Its refresh() checks the module's class and binds each
// widget to the address of its field in the working copy it is given; the
// inspector calls it once per selected module, after clearing the bindings.
class WysiwygInspectorSheet : public QWidget
{
    Q_OBJECT
public:
    explicit WysiwygInspectorSheet(QWidget *parent = nullptr);
    ~WysiwygInspectorSheet() override;

    WysiwygPropertiesManager *manager() const { return m_manager; }

    // Offered the standard edit keys before the canvas acts on them; true
    // when the sheet handled the key.
    virtual bool handleShortcut(const QKeySequence &keys);
    // The icon of the sheet's button, in the view's image folder.
    virtual QString iconFileName() const;
    // True for a sheet shown while several components are selected; such a
    // sheet works only through bindings. False for one that edits the
    // current data of a single component.
    virtual bool acceptsMultiSelection() const = 0;
    // Binds and shows the values of one selected module.
    virtual void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) = 0;
    virtual int preferredHeight() const;

    QToolButton *sheetButton() const { return m_button; }
    void setSheetButton(QToolButton *button) { m_button = button; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    WysiwygScene *scene() const;
    void setScene(WysiwygScene *scene);
    // The working copy a single-selection sheet edits; null once its module
    // is gone or after clearBindings().
    WysiwygComponentData *currentData() const;
    void setCurrentData(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module);
    void clearBindings();
    void addModule(WysiwygModuleGeneric *module);

    // Available from the first refresh on (they need the scene).
    WysiwygView *view() const;
    WysiwygInspector *inspector() const;
    // The site of the page whose components the sheet edits (the page its
    // view shows). A sheet on a canvas that shows no site page (a component
    // previewed alone) has the site of its view, or the one lent to the
    // view's window or to its own (see WidgetSite).
    WebProject *site() const;

    // Small widget, 11-pixel normal font: for dense fields.
    static void makeCompact(QWidget *widget);

protected:
    // Called whenever the sheet's bindings are let go (before each refresh,
    // when the sheet's kind is no longer selected, when a bound component
    // goes). A sheet that shows data outside the manager's bindings empties
    // or disables it here, so no widget can act on a component that is gone.
    virtual void bindingsCleared() {}

public slots:
    // Disabled spin boxes show no value.
    void enableSpinBox(QSpinBox *spinBox, bool enabled);
    // Shows a value without writing it back to any component.
    void changeSpinBoxValue(QSpinBox *spinBox, int value);

private:
    WysiwygPropertiesManager *m_manager;
    QPointer<QToolButton> m_button;
    bool m_active = false;
    QPointer<WysiwygScene> m_scene;
    WysiwygComponentData *m_currentData = nullptr;
    // The owner of the current data: the data is only handed out while it lives.
    QPointer<WysiwygModuleGeneric> m_currentModule;
};
