/*
 * Collects and writes a page's file from the copy taken for the save, marking the thread as busy
 * meanwhile.
 */
#include "project/core/PageSaveWork.h"

#include "project/core/WebPageData.h"

namespace {

// Each thread has its own flag, so a save on one does not stop others from waiting.
thread_local bool running = false;

} // namespace

bool PageSaveWork::runsOnThisThread()
{
    return running;
}

bool PageSaveWork::run(QString *error)
{
    if (!m_copy) {
        if (error)
            *error = QStringLiteral("nothing to save");
        return false;
    }
    running = true;
    m_copy->collectFonts();
    m_copy->collectSearchIndex();
    const bool written = m_copy->saveFile(m_path, m_copy->rootTag(), error);
    running = false;
    return written;
}

QString PageSaveWork::pageId() const
{
    return m_copy ? m_copy->id() : QString();
}
