#pragma once

#include <QDialog>

#include <memory>

struct Ui_QtOtherDialog;

// Asks what to do after a copy error other than an existing destination.
// Results: 0 Cancel (also Escape and the close control), 1 Skip, 2 Skip All, 3 Retry.
class QtOtherDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtOtherDialog(QWidget *parent = nullptr);
    ~QtOtherDialog() override;

    using QDialog::exec;
    int exec(const QString &sourcePath, const QString &destinationPath, const QString &title,
             const QString &message);

private slots:
    void cancel();
    void skip();
    void skipAll();
    void retry();

private:
    std::unique_ptr<Ui_QtOtherDialog> ui;
};
