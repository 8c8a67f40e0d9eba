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
        <translation>Source text...</translation>
    </message>
    <message>
        <source>Guesses...</source>
        <translation>Guesses...</translation>
    </message>
    <message>
        <source>Release and Apply Target</source>
        <translation>Release and apply the target</translation>
    </message>
    <message>
        <source>Apply Source</source>
        <translation>Apply the source</translation>
    </message>
    <message>
        <source>Apply Target</source>
        <translation>Apply the target</translation>
    </message>
    <message>
        <source>An error occure while saving file :
%1</source>
        <translation>The file could not be saved:
%1
Make room on the disk and check that the folder can be written, then save again.</translation>
    </message>
    <message>
        <source>The translation will not be saved.</source>
        <translation>The translation is not saved. Make room on the disk and check that the data folder can be written, then save again.</translation>
    </message>
    <message>
        <source>Can't create target translations path</source>
        <translation>The folder of the translations cannot be created. Check that the data folder can be written and that its disk has room.</translation>
    </message>
    <message>
        <source>The initialization will abort.</source>
        <translation>The translation editor cannot start. Once the data folder can be written, open the translation editor again.</translation>
    </message>
    <message>
        <source>Choose a language</source>
        <translation>Choose a language</translation>
    </message>
    <message>
        <source>Translation have been modified, save it ?</source>
        <translation>The translation has been modified. Save it?</translation>
    </message>
    <message>
        <source>Can't save current translation</source>
        <translation>The current translation cannot be saved. Make room on the disk and check that the data folder can be written, then save again.</translation>
    </message>
    <message>
        <source>Translation will not be saved.</source>
        <translation>The translation is not saved, and the window stays open with your edits.</translation>
    </message>
    <message>
        <source>Can't open file for writing, cancel.</source>
        <translation>The file cannot be opened for writing. Choose a folder you may write in, then export again.</translation>
    </message>
    <message>
        <source>Can't write in file, cancel.</source>
        <translation>The file cannot be written. Make room on the disk, then export again.</translation>
    </message>
    <message>
        <source>CSV Export...</source>
        <translation>CSV export...</translation>
    </message>
    <message>
        <source>Choose a file for importing the translations</source>
        <translation>Choose a file for importing the translations</translation>
    </message>
    <message>
        <source>Can't open file for reading, cancel.</source>
        <translation>The file cannot be opened for reading. Check that it exists and that you may read it.</translation>
    </message>
    <message>
        <source>CSV Import...</source>
        <translation>CSV import...</translation>
    </message>
    <message>
        <source>The file is not a valid CSV file, cancel.</source>
        <translation>The file is not a valid CSV file. Choose a file the translation editor exported in CSV, then import it again.</translation>
    </message>
    <message>
        <source>Choose a file for exporting the translations</source>
        <translation>Choose a file for exporting the translations</translation>
    </message>
    <message>
        <source>Export finished translations ?</source>
        <translation>Export the finished translations too?</translation>
    </message>
    <message>
        <source>If you click on "no" only untranslated items will be export.</source>
        <translation>If you click on "No", only untranslated items are exported.</translation>
    </message>
    <message>
        <source>Sucessfully export the translations.</source>
        <translation>The translations were exported.</translation>
    </message>
    <message>
        <source>Failed to import the translations.</source>
        <translation>The translations could not be imported: the file is not a CSV file of translations. Export the translations, edit that file, then import it.</translation>
    </message>
    <message>
        <source>Sucessfully import the translations.</source>
        <translation>The translations were imported.</translation>
    </message>
    <message>
        <source>Can't load source translation:
%1</source>
        <translation>The source translation cannot be loaded:
%1
Choose another source language.</translation>
    </message>
    <message>
        <source>If you click on "no" the modifications will be lost.</source>
        <translation>If you click on "No", the changes will be lost.</translation>
    </message>
    <message>
        <source>Loading will abort.</source>
        <translation>Nothing is loaded.</translation>
    </message>
    <message>
        <source>Can't create current translation</source>
        <translation>The current translation cannot be created. Check that the data folder can be written and that its disk has room.</translation>
    </message>
    <message>
        <source>Can't load target file:
%1</source>
        <translation>The target file cannot be loaded:
%1
Choose another target language, or delete the file to start it again.</translation>
    </message>
    <message>
        <source>Total words for '%1' :</source>
        <translation>Total words for '%1':</translation>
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
        <translation>Source: %1</translation>
    </message>
    <message>
        <source>Target : %1</source>
        <translation>Target: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all the files relating to the selected items ?</source>
        <translation>Are you sure you want to delete all the files of the selected items?</translation>
    </message>
    <message>
        <source>All files will be permanently deleted.</source>
        <translation>All files will be permanently deleted.</translation>
    </message>
    <message>
        <source>An error occur while deleting file:
%1
Error: %2</source>
        <translation>The file could not be deleted:
%1
Error: %2
Check that you may write to its folder, or delete it by hand.</translation>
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
        <source>Form %1</source>
        <translation>Form %1</translation>
    </message>
    <message>
        <source>If you click on "no" the zipped file will not content uptodate translations.</source>
        <translation>If you click on "No", the zipped file will not hold up-to-date translations.</translation>
    </message>
    <message>
        <source>Can't save current translation.</source>
        <translation>The current translation cannot be saved. Make room on the disk and check that the data folder can be written, then save again.</translation>
    </message>
    <message>
        <source>The zipped file will not content uptodate translations.</source>
        <translation>The zipped file will not hold up-to-date translations.</translation>
    </message>
    <message>
        <source>Can't load english translation</source>
        <translation>The English translation cannot be loaded. Install Pavoline again to restore it.</translation>
    </message>
    <message>
        <source>Release aborted.</source>
        <translation>Nothing was released: check that the translation files exist and can be read, then release again.</translation>
    </message>
    <message>
        <source>Can't load temporary translation</source>
        <translation>The temporary translation cannot be loaded. Check that the data folder can be read, then try again.</translation>
    </message>
    <message>
        <source>Can't release to: %1</source>
        <translation>The translation cannot be released to %1. Make room on the disk and check that the folder can be written, then release again.</translation>
    </message>
    <message>
        <source>The release file can't be created.</source>
        <translation>The released file cannot be created. Make room on the disk and check that the data folder can be written, then release again.</translation>
    </message>
    <message>
        <source>Traductor</source>
        <translation>Translation editor</translation>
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
        <translation>Show finished</translation>
    </message>
    <message>
        <source>Show Context Column</source>
        <translation>Show the context column</translation>
    </message>
    <message>
        <source>Context :</source>
        <translation>Context:</translation>
    </message>
    <message>
        <source>Search :</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Current Context :</source>
        <translation>Current context:</translation>
    </message>
    <message>
        <source>Traduction :</source>
        <translation>Translation:</translation>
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
        <translation>You can help us translate Pavoline with the interface below</translation>
    </message>
    <message>
        <source>Source :</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Target :</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>Add a language...</source>
        <translation>Add a language...</translation>
    </message>
    <message>
        <source>Use Developer Interface</source>
        <translation>Use the developer interface</translation>
    </message>
    <message>
        <source>Use Advanced Interface</source>
        <translation>Use the advanced interface</translation>
    </message>
    <message>
        <source>Here are some statistics informations</source>
        <translation>Some statistics</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export/Import in CSV</source>
        <translation>Export or import as CSV</translation>
    </message>
    <message>
        <source>Location :</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>You can export your translations here, simply select some items and drop them where you want by example, drop them in your email client.</source>
        <translation>You can export your translations here: select some items and drop them where you want, for example into your e-mail program.</translation>
    </message>
    <message>
        <source>You can export/import the application translations (Pavoline menus, element properties, ...) by clicking in the 'Export' or 'Import' button below.</source>
        <translation>You can export/import the application translations (Pavoline menus, element properties, ...) by clicking in the 'Export' or 'Import' button below.</translation>
    </message>
    <message>
        <source>You can export/import the web translations (contact form buttons, E-commerce messages and buttons, ...) by clicking in the 'Export' or 'Import' button below.</source>
        <translation>You can export or import the translations of the published sites (contact form buttons, shop messages and buttons...) with the "Export" and "Import" buttons below.</translation>
    </message>
    <message>
        <source>You can delete translations by selecting one or more items in the list and clicking the &quot;Delete&quot; button.</source>
        <translation>You can delete translations by selecting one or more items in the list and clicking the &quot;Delete&quot; button.</translation>
    </message>
</context>
</TS>
