#pragma once

#include <QTextEdit>

class QAction;

// The editor's rich-text edit: formatted text copied or dragged out of it
// carries the program's own clipboard format and pastes back formatted, text
// from other programs pastes as plain text. It records a spelling language on
// its document; it checks no spelling itself.
class QtSpellCheckingTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit QtSpellCheckingTextEdit(QWidget *parent = nullptr);
    ~QtSpellCheckingTextEdit() override;

    void setSpellLanguage(const QString &code);

public slots:
    void suggestedWordSelected(QAction *action);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
};
