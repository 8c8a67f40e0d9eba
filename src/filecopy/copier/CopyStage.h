#pragma once

#include "filecopy/copier/CopyRequest.h"
#include "filecopy/copier/QtFileCopier.h"

#include <memory>

class CopyFileOperations;
class QtCopyThread;

// One step of the chain that performs a request. Each step either finishes
// the request or passes it on; the last step holds the chain's one error.
class CopyStage
{
public:
    explicit CopyStage(CopyStage *next) : m_next(next) {}
    virtual ~CopyStage() = default;
    CopyStage(const CopyStage &) = delete;
    CopyStage &operator=(const CopyStage &) = delete;

    virtual bool handle() { return m_next ? m_next->handle() : false; }
    virtual CopyRequest request() const { return m_next ? m_next->request() : CopyRequest(); }
    virtual QtCopyThread *thread() const { return m_next ? m_next->thread() : nullptr; }
    virtual int id() const { return m_next ? m_next->id() : -1; }
    virtual CopyFileOperations *operations() const { return m_next ? m_next->operations() : nullptr; }

    QtFileCopier::Error error() const;
    void setError(QtFileCopier::Error code);

protected:
    CopyStage *last();
    const CopyStage *last() const;

    std::unique_ptr<CopyStage> m_next;
    QtFileCopier::Error m_error = QtFileCopier::NoError;
};

class CancelStage : public CopyStage
{
public:
    CancelStage(CopyStage *next, bool canceled) : CopyStage(next), m_canceled(canceled) {}
    bool handle() override;
private:
    bool m_canceled;
};

class SourceCheckStage : public CopyStage
{
public:
    using CopyStage::CopyStage;
    bool handle() override;
};

class OverwriteStage : public CopyStage
{
public:
    OverwriteStage(CopyStage *next, bool overwriteAllowed) : CopyStage(next), m_overwriteAllowed(overwriteAllowed) {}
    bool handle() override;
private:
    bool m_overwriteAllowed;
};

class MakeLinkStage : public CopyStage
{
public:
    using CopyStage::CopyStage;
    bool handle() override;
};

class CopyLinkStage : public CopyStage
{
public:
    using CopyStage::CopyStage;
    bool handle() override;
};

class RenameStage : public CopyStage
{
public:
    using CopyStage::CopyStage;
    bool handle() override;
};

class RemoveSourceStage : public CopyStage
{
public:
    using CopyStage::CopyStage;
    bool handle() override;
};

class DirectoryStage : public CopyStage
{
public:
    using CopyStage::CopyStage;
    bool handle() override;
};

// The byte copy. Writes into a temporary file beside the destination and puts
// it in place only once complete, so a failed or canceled copy never harms an
// existing destination.
class FileCopyStage : public CopyStage
{
public:
    FileCopyStage(const CopyRequest &request, QtCopyThread *thread, int id,
                  std::shared_ptr<CopyFileOperations> operations)
        : CopyStage(nullptr), m_request(request), m_thread(thread), m_id(id), m_operations(std::move(operations)) {}
    bool handle() override;
    CopyRequest request() const override { return m_request; }
    QtCopyThread *thread() const override { return m_thread; }
    int id() const override { return m_id; }
    CopyFileOperations *operations() const override { return m_operations.get(); }

private:
    CopyRequest m_request;
    QtCopyThread *m_thread;
    int m_id;
    std::shared_ptr<CopyFileOperations> m_operations;
};

// Puts a link to 'target' at 'path', replacing what stands there atomically.
bool placeLink(CopyFileOperations &operations, const QString &target, const QString &path);
