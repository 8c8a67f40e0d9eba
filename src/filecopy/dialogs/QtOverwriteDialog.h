#pragma once

#include <QDialog>

#include <memory>

struct Ui_QtOverwriteDialog;

// Asks what to do with a destination that already exists. Results:
// 0 Cancel (also Escape and the close control), 1 Skip, 2 Skip All,
// 3 Overwrite, 4 Overwrite All.
class QtOverwriteDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtOverwriteDialog(QWidget *parent = nullptr);
    ~QtOverwriteDialog() override;

    using QDialog::exec;
    int exec(const QString &sourcePath, const QString &destinationPath);

private slots:
    void cancel();
    void skip();
    void skipAll();
    void overwrite();
    void overwriteAll();

private:
    std::unique_ptr<Ui_QtOverwriteDialog> ui;
};
