#pragma once
// The document: connects new, open, save and the save prompt to the record store, which keeps
// the one project and reads and writes the project file itself. Its modified state is the
// store's: whether a change has been made since the last new, open or save.

#include <QString>

class CtarvelApp;

class CtarvelDoc
{
public:
    explicit CtarvelDoc(CtarvelApp& app);

    // The store's steps of new, open and save; false when they failed.
    bool OnNewDocument();
    bool OnOpenDocument(const QString& path);
    bool OnSaveDocument(const QString& path);
    // Asks whether to save when the project has changes; false stops the close, new or open
    // that asked.
    bool SaveModified();

    // The commands of the file menu, each after the save prompt where it replaces the project.
    bool OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Opens a project (command line, recent files, dropped files); false when it failed.
    bool OpenDocumentFile(const QString& path);
    // Saves under the path; an empty path asks for one.
    bool DoSave(const QString& path);

    const QString& GetPathName() const { return m_path; }
    // The file name, or "Unbenannt" for a project never saved.
    QString GetTitle() const;

private:
    // Asks for a name to save under, completed by the project suffix. An existing file is
    // replaced only when the user agrees; otherwise the dialog comes again. Empty when cancelled.
    QString AskSaveName() const;
    void SetPathName(const QString& path);
    // The explorer rebuilds its tree from the store after every new and opened project.
    void InitialUpdate();

    CtarvelApp& m_app;
    QString m_path;
};
