// The application the output tests paint and lay out text with, and the program's embedded
// font: created once for the whole test program, before its first test.

#include "EmbeddedFont.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CQtEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
        LoadEmbeddedFont();
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[8] = "tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new CQtEnvironment);

} // namespace
