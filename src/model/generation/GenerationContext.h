#pragma once

class ProjectGeneration;

// The per-build state shared by the streams of one build.
class GenerationContext
{
public:
    explicit GenerationContext(ProjectGeneration *generation = nullptr)
        : m_generation(generation)
    {
    }

    ProjectGeneration *generation() const { return m_generation; }

private:
    ProjectGeneration *m_generation = nullptr;
};
