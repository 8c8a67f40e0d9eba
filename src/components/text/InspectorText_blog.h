#pragma once

#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <functional>

class ColorControlPicker;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class TmsrlDataText;

// The blog of a text component: whether the text is published as a blog, the
// look of its messages button, the message form's address field, the blog's
// identifier, and the moderation of its comments.
class InspectorText_blog : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit InspectorText_blog(QWidget *parent = nullptr);

    QString iconFileName() const override { return QStringLiteral("inspect_blog.png"); }
    bool acceptsMultiSelection() const override { return false; }
    void refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module) override;
    int preferredHeight() const override { return 470; }

    QLineEdit *blogIdEdit() const { return m_blogId; }
    QGroupBox *enabledBox() const { return m_enabled; }
    QPushButton *messagesButton() const { return m_messages; }

    // Opens the comments dialog; the program's runs it modally, tests
    // install their own.
    using CommentsOpener = std::function<void(QWidget *parent, const QString &login,
                                              const QString &siteAddress, const QString &blogId)>;
    static void setCommentsOpener(CommentsOpener opener);

protected slots:
    void on_bt_manage_messages_clicked();

private:
    QGroupBox *m_enabled;
    ColorControlPicker *m_background;
    ColorControlPicker *m_gloss;
    ColorControlPicker *m_text;
    QCheckBox *m_3dEffect;
    QCheckBox *m_shadow;
    QCheckBox *m_url;
    QPushButton *m_messages;
    QLineEdit *m_blogId;
    QRegularExpressionValidator *m_validator;
    // The working copy's pointers go with the bindings.
    void bindingsCleared() override;
    TmsrlDataText *m_workingCopy = nullptr;
};
