#pragma once

#include <QSortFilterProxyModel>

class MessageModel;

// The filter between the source catalogue and the message list: hides
// finished messages on request, contexts reserved for developers, messages
// without the search text, and marks messages whose translation differs
// between two catalogues of one language.
class MessageModelProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    MessageModelProxy(MessageModel *sourceModel, MessageModel *targetModel);
    ~MessageModelProxy() override;

    void setShowFinished(bool show);
    bool showFinished() const { return m_showFinished; }
    void setDeveloperInterface(bool on);
    bool developerInterface() const { return m_developerInterface; }
    // The search text, taken literally (the base class keeps it only as an
    // escaped pattern).
    void setSearchText(const QString &text);
    QString searchText() const { return m_searchText; }

public slots:
    void invalidate();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    MessageModel *m_source;
    MessageModel *m_target;
    bool m_showFinished = true;
    bool m_developerInterface = false;
    QString m_searchText;
};
