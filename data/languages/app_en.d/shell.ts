<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MainWindowClass</name>
    <message>
        <source>menu_Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>menu_Save page</source>
        <translation>Save page</translation>
    </message>
    <message>
        <source>toolbar_Save page</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>tooltip_Save page</source>
        <translation>Save the current page</translation>
    </message>
    <message>
        <source>menu_Site properties</source>
        <translation>Site properties</translation>
    </message>
    <message>
        <source>toolbar_Site properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>tooltip_Site properties</source>
        <translation>Edit the properties of the web site</translation>
    </message>
    <message>
        <source>menu_Web space management</source>
        <translation>Web space management</translation>
    </message>
    <message>
        <source>menu_Blogs comment management</source>
        <translation>Blog comments</translation>
    </message>
    <message>
        <source>menu_Put web site as principal site</source>
        <translation>Make the web site the principal site</translation>
    </message>
    <message>
        <source>menu_Refresh all website</source>
        <translation>Refresh all the web site</translation>
    </message>
    <message>
        <source>menu_Page properties</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>toolbar_Page props</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>tooltip_Page properties</source>
        <translation>Edit the properties of the current page</translation>
    </message>
    <message>
        <source>menu_Activate magnetic grid</source>
        <translation>Activate the magnetic grid</translation>
    </message>
    <message>
        <source>menu_Activate magnetism between elements</source>
        <translation>Activate magnetism between elements</translation>
    </message>
    <message>
        <source>menu_Show normal</source>
        <translation>Normal window</translation>
    </message>
    <message>
        <source>menu_Show maximized</source>
        <translation>Maximized window</translation>
    </message>
    <message>
        <source>menu_Application update</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>menu_Visit portal</source>
        <translation>Visit the Pavoline web site</translation>
    </message>
    <message>
        <source>menu_Images explorer</source>
        <translation>Image library</translation>
    </message>
    <message>
        <source>toolbar_Images explorer</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tooltip_Images explorer</source>
        <translation>Manage the images of the web site</translation>
    </message>
    <message>
        <source>menu_File explorer</source>
        <translation>File library</translation>
    </message>
    <message>
        <source>toolbar_File explorer</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>tooltip_File explorer</source>
        <translation>Manage the files of the web site</translation>
    </message>
    <message>
        <source>menu_Test website</source>
        <translation>Preview the web site</translation>
    </message>
    <message>
        <source>toolbar_Test website</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>tooltip_Test website</source>
        <translation>Preview the web site in your browser</translation>
    </message>
    <message>
        <source>menu_Publish Website</source>
        <translation>Publish the web site</translation>
    </message>
    <message>
        <source>toolbar_Publish Website</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>tooltip_Publish Website</source>
        <translation>Publish the web site on your web space</translation>
    </message>
    <message>
        <source>menu_Visit website</source>
        <translation>Visit the web site</translation>
    </message>
    <message>
        <source>toolbar_Visit website</source>
        <translation>Visit</translation>
    </message>
    <message>
        <source>menu_Documentation</source>
        <translation>Documentation</translation>
    </message>
    <message>
        <source>&amp;About tamsorel</source>
        <translation>&amp;About Pavoline</translation>
    </message>
    <message>
        <source>Traductor</source>
        <translation>Translation editor</translation>
    </message>
    <message>
        <source>add a component</source>
        <translation>Add a component</translation>
    </message>
    <message>
        <source>Disposition</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Users management</source>
        <translation>Web spaces</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>tooltip_visit_current_site %1</source>
        <translation>Visit your web site: %1</translation>
    </message>
    <message>
        <source>tooltip_choose_web_site</source>
        <translation>Choose the web site to edit</translation>
    </message>
    <message>
        <source>title_create_a_new_site</source>
        <translation>Create a new web site</translation>
    </message>
    <message>
        <source>msgbox_confirm_import_project</source>
        <translation>Do you really want to replace the current web site?</translation>
    </message>
    <message>
        <source>error_launch_navigator</source>
        <translation>The web browser could not be started.</translation>
    </message>
    <message>
        <source>novalid_selected_project</source>
        <translation>The selected folder does not hold a valid web site.</translation>
    </message>
    <message>
        <source>application already started</source>
        <translation>Pavoline is already running.</translation>
    </message>
    <message>
        <source>Save the connexion settings.</source>
        <translation>Save the connection settings.</translation>
    </message>
    <message>
        <source>The backup connexion settings are different than the current one, do you want to update it?</source>
        <translation>The connection settings of the backup differ from the current ones. Do you want to update them?</translation>
    </message>
    <message>
        <source>your site seem unavailable, check your connexion or publish</source>
        <translation>Your site seems unavailable: check your connection, or publish it.</translation>
    </message>
    <message>
        <source>your site seem unavailable,check your custom path %1, check your connexion or publish</source>
        <translation>Your site seems unavailable: check your custom path %1 and your connection, or publish it.</translation>
    </message>
    <message>
        <source>select a folder to get your site backup</source>
        <translation>Choose the folder of the web site to import</translation>
    </message>
    <message>
        <source>page have to be saved to perform this operation</source>
        <translation>The page must be saved first.</translation>
    </message>
    <message>
        <source>Can't delete tmp path</source>
        <translation>The temporary folder cannot be deleted.</translation>
    </message>
    <message>
        <source>Are you sure you want to refresh your Web site ?</source>
        <translation>Are you sure you want to refresh your web site?</translation>
    </message>
    <message>
        <source>Need confirmation...</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <source>can't close app to download setup because page is not saved</source>
        <translation>Pavoline cannot close to install the update: the page is not saved.</translation>
    </message>
    <message>
        <source>Can't do this operation,Host is not set</source>
        <translation>This cannot be done: no host is set.</translation>
    </message>
    <message>
        <source>Nevermind, i want try to launch my web site</source>
        <translation>Never mind, open my web site anyway</translation>
    </message>
    <message>
        <source>%1 files are read only in your user path=%2</source>
        <translation>%1 files are read-only in your user folder %2</translation>
    </message>
</context>
<context>
    <name>WebPageSelectorControl</name>
    <message>
        <source>are_you_sure_you_want_to_change_home_page</source>
        <translation>Do you really want to change the home page of the web site?</translation>
    </message>
    <message>
        <source>Page Name</source>
        <translation>Page name</translation>
    </message>
    <message>
        <source>Remove the current master</source>
        <translation>Remove the current master page</translation>
    </message>
    <message>
        <source>Template Name</source>
        <translation>Master page name</translation>
    </message>
</context>
<context>
    <name>AppVersionManager</name>
    <message>
        <source>A new version is available (%1).
Click on "Details" for more informations.</source>
        <translation>A new version is available (%1).
Click on "Details" for more information.</translation>
    </message>
    <message>
        <source>You own the last version of tamsorel!</source>
        <translation>You have the latest version of Pavoline.</translation>
    </message>
    <message>
        <source>Can't contact update server !</source>
        <translation>The update server cannot be reached.</translation>
    </message>
    <message>
        <source>Searching available updates.</source>
        <translation>Looking for updates...</translation>
    </message>
</context>
<context>
    <name>UIUpdate</name>
    <message>
        <source>Tamsorel update</source>
        <translation>Pavoline update</translation>
    </message>
    <message>
        <source>Can't get the changes file.</source>
        <translation>The list of changes cannot be downloaded.</translation>
    </message>
    <message>
        <source>Update Checker</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>When an update is reported, you can download and install it to enjoy the last patchs. Install an update will not cause workspace losts.</source>
        <translation>When an update is available, you can download and install it to get the latest fixes. Installing an update keeps your work.</translation>
    </message>
</context>
<context>
    <name>UITamsorelBackupManager</name>
    <message>
        <source>Backup succesfully done.</source>
        <translation>The backup was made.</translation>
    </message>
    <message>
        <source>Restore succesfully done.</source>
        <translation>The site was restored.</translation>
    </message>
    <message>
        <source>Can't delete old copy: %1</source>
        <translation>The old copy cannot be deleted: %1</translation>
    </message>
    <message>
        <source>Can't move new copy: %1</source>
        <translation>The new copy cannot be moved: %1</translation>
    </message>
    <message>
        <source>The archive seem corrupted</source>
        <translation>The archive seems damaged</translation>
    </message>
    <message>
        <source>The restoration will abort.</source>
        <translation>Nothing is restored.</translation>
    </message>
    <message>
        <source>You can backup your website directly save your folder %1</source>
        <translation>You can also back up your web site by saving its folder %1</translation>
    </message>
</context>
<context>
    <name>GenericWebPagePickerControl</name>
    <message>
        <source>Choose a master</source>
        <translation>Choose a master page</translation>
    </message>
</context>
<context>
    <name>GlobalPageController</name>
    <message>
        <source>New template</source>
        <translation>New master page</translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>Can't create parent path</source>
        <translation>The parent folder cannot be created.</translation>
    </message>
    <message>
        <source>Can't create target path</source>
        <translation>The target folder cannot be created.</translation>
    </message>
    <message>
        <source>Can't delete target</source>
        <translation>The target cannot be deleted.</translation>
    </message>
    <message>
        <source>Can't remove file</source>
        <translation>The file cannot be removed.</translation>
    </message>
    <message>
        <source>Source file not exists</source>
        <translation>The source file does not exist.</translation>
    </message>
    <message>
        <source>Source path don't exists</source>
        <translation>The source folder does not exist.</translation>
    </message>
    <message>
        <source>The file %1 already exists, do you want to overwrite it ?</source>
        <translation>The file %1 already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>The target %1 already exists, do you want to overwrite it ?</source>
        <translation>The target %1 already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Can't remove the unfinished file %1</source>
        <translation>The unfinished file %1 could not be removed.</translation>
    </message>
    <message>
        <source>Can't remove the unfinished folder %1</source>
        <translation>The unfinished folder %1 could not be removed.</translation>
    </message>
</context>
<context>
    <name>UIBackupManager</name>
    <message>
        <source>Abort by user</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>Choose a folder to bakup</source>
        <translation>Choose a folder to back up</translation>
    </message>
    <message>
        <source>Choose a folder to restore your bakup to</source>
        <translation>Choose the folder to restore your backup to</translation>
    </message>
    <message>
        <source>Need Confirmation...</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <source>The archive seem corrupt, maybe it bypass the 2Go file limit.</source>
        <translation>The archive seems damaged; it may be larger than the 2 GB limit.</translation>
    </message>
    <message>
        <source>this folder %1 is forbidden</source>
        <translation>The folder %1 cannot be used</translation>
    </message>
</context>
<context>
    <name>Ui_UIBackupManager</name>
    <message>
        <source>Destination File :</source>
        <translation>Destination file:</translation>
    </message>
    <message>
        <source>Destination Folder :</source>
        <translation>Destination folder:</translation>
    </message>
    <message>
        <source>Source File :</source>
        <translation>Source file:</translation>
    </message>
    <message>
        <source>Source Folder :</source>
        <translation>Source folder:</translation>
    </message>
    <message>
        <source>This wizard allow you to save/restore your files in case of fails.</source>
        <translation>This wizard backs up your files and restores them after a failure.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Look for :</source>
        <translation>Look for:</translation>
    </message>
</context>
<context>
    <name>Ui_HelpWindow</name>
    <message>
        <source>/!\ Search wrapped</source>
        <translation>Search wrapped around</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Toolbar</translation>
    </message>
</context>
<context>
    <name>SiteOpening</name>
    <message>
        <source>msg_site_replacement_finished %1</source>
        <translation>Pavoline was stopped while it was replacing the site in %1 (by a restore, a model or an import). The replacement has now been completed.</translation>
    </message>
    <message>
        <source>msg_site_replacement_undone %1</source>
        <translation>Pavoline was stopped while it was replacing the site in %1 (by a restore, a model or an import). The site has been put back as it was before.</translation>
    </message>
    <message>
        <source>msg_site_open_in_another_editor %1 %2 %3</source>
        <translation>The site in %1 is already open in another Pavoline (process %2 on %3).</translation>
    </message>
    <message>
        <source>msg_site_lock_take_over</source>
        <translation>Open it here anyway? Only do so if that Pavoline no longer runs: two editors on one site overwrite each other's changes.</translation>
    </message>
</context>
<context>
    <name>DamagedFiles</name>
    <message>
        <source>msg_damaged_file_kept_aside %1 %2 %3</source>
        <translation>The file %1 could not be read: %2. It has been kept as %3, and default settings are used in its place.</translation>
    </message>
</context>
</TS>
