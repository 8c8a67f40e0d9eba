<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MessageModel</name>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Context</source>
        <translation>Context</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Items</translation>
    </message>
</context>
<context>
    <name>PhraseModel</name>
    <message>
        <source>Source phrase</source>
        <translation>Source phrase</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Definition</source>
        <translation>Definition</translation>
    </message>
</context>
<context>
    <name>UITraductor</name>
    <message>
        <source>Source Text...</source>
        <translation>Source Text...</translation>
    </message>
    <message>
        <source>Guesses...</source>
        <translation>Guesses...</translation>
    </message>
    <message>
        <source>Release and Apply Target</source>
        <translation>Release and Apply Target</translation>
    </message>
    <message>
        <source>Apply Source</source>
        <translation>Apply Source</translation>
    </message>
    <message>
        <source>Apply Target</source>
        <translation>Apply Target</translation>
    </message>
    <message>
        <source>An error occure while saving file :
%1</source>
        <translation>An error occure while saving file :
%1</translation>
    </message>
    <message>
        <source>The translation will not be saved.</source>
        <translation>The translation will not be saved.</translation>
    </message>
    <message>
        <source>Can't create target translations path</source>
        <translation>Can't create target translations path</translation>
    </message>
    <message>
        <source>The initialization will abort.</source>
        <translation>The initialization will abort.</translation>
    </message>
    <message>
        <source>Choose a language</source>
        <translation>Choose a language</translation>
    </message>
    <message>
        <source>Translation have been modified, save it ?</source>
        <translation>Translation have been modified, save it ?</translation>
    </message>
    <message>
        <source>Can't save current translation</source>
        <translation>Can't save current translation</translation>
    </message>
    <message>
        <source>Translation will not be saved.</source>
        <translation>Translation will not be saved.</translation>
    </message>
    <message>
        <source>Can't open file for writing, cancel.</source>
        <translation>Can't open file for writing, cancel.</translation>
    </message>
    <message>
        <source>Can't write in file, cancel.</source>
        <translation>Can't write in file, cancel.</translation>
    </message>
    <message>
        <source>CSV Export...</source>
        <translation>CSV Export...</translation>
    </message>
    <message>
        <source>Choose a file for importing the translations</source>
        <translation>Choose a file for importing the translations</translation>
    </message>
    <message>
        <source>Can't open file for reading, cancel.</source>
        <translation>Can't open file for reading, cancel.</translation>
    </message>
    <message>
        <source>CSV Import...</source>
        <translation>CSV Import...</translation>
    </message>
    <message>
        <source>The file is not a valid CSV file, cancel.</source>
        <translation>The file is not a valid CSV file, cancel.</translation>
    </message>
    <message>
        <source>Choose a file for exporting the translations</source>
        <translation>Choose a file for exporting the translations</translation>
    </message>
    <message>
        <source>Export finished translations ?</source>
        <translation>Export finished translations ?</translation>
    </message>
    <message>
        <source>If you click on "no" only untranslated items will be export.</source>
        <translation>If you click on "no" only untranslated items will be export.</translation>
    </message>
    <message>
        <source>Sucessfully export the translations.</source>
        <translation>Sucessfully export the translations.</translation>
    </message>
    <message>
        <source>Failed to import the translations.</source>
        <translation>Failed to import the translations.</translation>
    </message>
    <message>
        <source>Sucessfully import the translations.</source>
        <translation>Sucessfully import the translations.</translation>
    </message>
    <message>
        <source>Can't load source translation:
%1</source>
        <translation>Can't load source translation:
%1</translation>
    </message>
    <message>
        <source>If you click on "no" the modifications will be lost.</source>
        <translation>If you click on "no" the modifications will be lost.</translation>
    </message>
    <message>
        <source>Loading will abort.</source>
        <translation>Loading will abort.</translation>
    </message>
    <message>
        <source>Can't create current translation</source>
        <translation>Can't create current translation</translation>
    </message>
    <message>
        <source>Can't load target file:
%1</source>
        <translation>Can't load target file:
%1</translation>
    </message>
    <message>
        <source>Total words for '%1' :</source>
        <translation>Total words for '%1' :</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Translation from %1 to %2 (%3, %4%)</source>
        <translation>Translation from %1 to %2 (%3, %4%)</translation>
    </message>
    <message>
        <source>Source : %1</source>
        <translation>Source : %1</translation>
    </message>
    <message>
        <source>Target : %1</source>
        <translation>Target : %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the files relating to the selected items ?</source>
        <translation>Are you sure you want to delete all the files relating to the selected items ?</translation>
    </message>
    <message>
        <source>All files will be permanently deleted.</source>
        <translation>All files will be permanently deleted.</translation>
    </message>
    <message>
        <source>An error occur while deleting file:
%1
Error: %2</source>
        <translation>An error occur while deleting file:
%1
Error: %2</translation>
    </message>
    <message>
        <source>The file is still present on your computer.</source>
        <translation>The file is still present on your computer.</translation>
    </message>
    <message>
        <source>Guess (%1)</source>
        <translation>Guess (%1)</translation>
    </message>
    <message>
        <source>If you click on "no" the zipped file will not content uptodate translations.</source>
        <translation>If you click on "no" the zipped file will not content uptodate translations.</translation>
    </message>
    <message>
        <source>Can't save current translation.</source>
        <translation>Can't save current translation.</translation>
    </message>
    <message>
        <source>The zipped file will not content uptodate translations.</source>
        <translation>The zipped file will not content uptodate translations.</translation>
    </message>
    <message>
        <source>Can't load english translation</source>
        <translation>Can't load english translation</translation>
    </message>
    <message>
        <source>Release aborted.</source>
        <translation>Release aborted.</translation>
    </message>
    <message>
        <source>Can't load temporary translation</source>
        <translation>Can't load temporary translation</translation>
    </message>
    <message>
        <source>Can't release to: %1</source>
        <translation>Can't release to: %1</translation>
    </message>
    <message>
        <source>The release file can't be created.</source>
        <translation>The release file can't be created.</translation>
    </message>
    <message>
        <source>Traductor</source>
        <translation>Traductor</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Filtering</source>
        <translation>Filtering</translation>
    </message>
    <message>
        <source>Show Finished</source>
        <translation>Show Finished</translation>
    </message>
    <message>
        <source>Show Context Column</source>
        <translation>Show Context Column</translation>
    </message>
    <message>
        <source>Context :</source>
        <translation>Context :</translation>
    </message>
    <message>
        <source>Search :</source>
        <translation>Search :</translation>
    </message>
    <message>
        <source>Current Context :</source>
        <translation>Current Context :</translation>
    </message>
    <message>
        <source>Traduction :</source>
        <translation>Traduction :</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>You can help us to localizate Pavoline software using this following interface</source>
        <translation>You can help us to localizate Pavoline software using this following interface</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>Target :</source>
        <translation>Target :</translation>
    </message>
    <message>
        <source>Add a language...</source>
        <translation>Add a language...</translation>
    </message>
    <message>
        <source>Use Developer Interface</source>
        <translation>Use Developer Interface</translation>
    </message>
    <message>
        <source>Use Advanced Interface</source>
        <translation>Use Advanced Interface</translation>
    </message>
    <message>
        <source>Here are some statistics informations</source>
        <translation>Here are some statistics informations</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export/Import in CSV</source>
        <translation>Export/Import in CSV</translation>
    </message>
    <message>
        <source>Location :</source>
        <translation>Location :</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
</TS>
