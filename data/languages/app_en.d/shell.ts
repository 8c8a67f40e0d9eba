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
        <translation>Server files</translation>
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
        <translation>Activate magnetism between components</translation>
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
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>Users management</source>
        <translation>Web spaces</translation>
    </message>
    <message>
        <source>New site</source>
        <translation>New site</translation>
    </message>
    <message>
        <source>Modify publishing information</source>
        <translation>Modify publishing information</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Ctrl+Shift+P</source>
        <translation>Ctrl+Shift+P</translation>
    </message>
    <message>
        <source>Zoom 100%</source>
        <translation>Zoom 100%</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Show Undo History</source>
        <translation>Show undo history</translation>
    </message>
    <message>
        <source>Backup Web Site</source>
        <translation>Back up the site</translation>
    </message>
    <message>
        <source>Restore Web Site</source>
        <translation>Restore a site</translation>
    </message>
    <message>
        <source>Import Web Site</source>
        <translation>Import a site</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferences</translation>
    </message>
    <message>
        <source>TmsrlDataText</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>TmsrlDataImage</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>TmsrlDataPhotoAlbum</source>
        <translation>Photo album</translation>
    </message>
    <message>
        <source>Album</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>TmsrlDataButton</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>Theme Editor</source>
        <translation>Theme editor</translation>
    </message>
    <message>
        <source>&amp;Files</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Insertion</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>Web site</source>
        <translation>Web &amp;site</translation>
    </message>
    <message>
        <source>Pages / Masters</source>
        <translation>&amp;Pages / masters</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>Help Pavoline community</source>
        <translation>Help Pavoline &amp;community</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>The site in %1 was imported, but the disk reported an error as the import ended.</source>
        <translation>The site in %1 was imported, but the disk reported an error as the import ended.</translation>
    </message>
    <message>
        <source>Check the disk (its free room and its health) before you go on working on the site.</source>
        <translation>Check the disk (its free room and its health) before you go on working on the site.</translation>
    </message>
    <message>
        <source>The copy of the model into the site in %1 was interrupted by the disk.</source>
        <translation>The copy of the model into the site in %1 was interrupted by the disk.</translation>
    </message>
    <message>
        <source>The import of the web site in %1 was interrupted by the disk.</source>
        <translation>The import of the site in %1 was interrupted by the disk.</translation>
    </message>
    <message>
        <source>Pavoline finishes it when the site is opened again. Check that the disk has room and can be written, then open the site again.</source>
        <translation>Pavoline finishes it when the site is opened again. Check that the disk has room and can be written, then open the site again.</translation>
    </message>
    <message>
        <source>Site %1</source>
        <translation>Site %1</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>Your preferences could not be written, so what changed in them since they were last written is lost: %1.</source>
        <translation>Your preferences could not be written, so what changed in them since they were last written is lost: %1. Check that your home folder can be written to and has room, then set them again.</translation>
    </message>
    <message>
        <source>Make room on the disk that holds your data folder (or make it writable again).</source>
        <translation>Make room on the disk that holds your data folder (or make it writable again).</translation>
    </message>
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
        <translation>The web browser could not be started. Check that a web browser is installed and set as the desktop's default.</translation>
    </message>
    <message>
        <source>novalid_selected_project</source>
        <translation>The selected folder does not hold a valid web site. Choose the folder of a site made with Pavoline.</translation>
    </message>
    <message>
        <source>application already started</source>
        <translation>Pavoline is already running. Switch to its window to go on working.</translation>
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
        <translation>The temporary folder cannot be deleted. Close the programs that use its files, then try again.</translation>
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
        <translation>Pavoline cannot close to install the update: the page is not saved. Save the page, then install the update again.</translation>
    </message>
    <message>
        <source>There is no open site to publish.</source>
        <translation>There is no open site to publish.</translation>
    </message>
    <message>
        <source>There is no open site to preview.</source>
        <translation>There is no open site to preview.</translation>
    </message>
    <message>
        <source>Wait until the site is open, then try again.</source>
        <translation>Wait until the site is open, then try again.</translation>
    </message>
    <message>
        <source>Open or create a site first, then try again.</source>
        <translation>Open or create a site first, then try again.</translation>
    </message>
    <message>
        <source>The preview was not made: another site was picked before it started.</source>
        <translation>The preview was not made: another site was picked before it started.</translation>
    </message>
    <message>
        <source>The site was not published: another site was picked before the publication started.</source>
        <translation>The site was not published: another site was picked before the publication started.</translation>
    </message>
    <message>
        <source>Pick the site again, then preview it.</source>
        <translation>Pick the site again, then preview it.</translation>
    </message>
    <message>
        <source>Pick the site again, then publish it.</source>
        <translation>Pick the site again, then publish it.</translation>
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
        <translation>%1 files are read-only in your user folder %2. Make them writable again, or Pavoline cannot save them.</translation>
    </message>
    <message>
        <source>Save the current page and retry.</source>
        <translation>Save the current page and retry.</translation>
    </message>
    <message>
        <source>%1 site n°%3 ( %2 )</source>
        <translation>%1 - site %3 (%2)</translation>
    </message>
    <message>
        <source>Choose a filename for your backup</source>
        <translation>Choose a filename for your backup</translation>
    </message>
    <message>
        <source>Zip Files (*.zip)</source>
        <translation>Zip files (*.zip)</translation>
    </message>
    <message>
        <source>Do you want to continue the backup?</source>
        <translation>Do you want to continue the backup?</translation>
    </message>
    <message>
        <source>Select the backup to restore</source>
        <translation>Select the backup to restore</translation>
    </message>
    <message>
        <source>If you click on "yes", the current web site will be permanently deleted.</source>
        <translation>If you click on "yes", the current web site will be permanently deleted.</translation>
    </message>
    <message>
        <source>The project will not be imported because it's invalid.</source>
        <translation>This is not a site Pavoline can import. Choose a site's backup archive or a site's folder.</translation>
    </message>
    <message>
        <source>The web site could not be imported.</source>
        <translation>The site could not be imported: the disk that holds your sites refused its copy. Make room on that disk (or make it writable again), then import the site again.</translation>
    </message>
    <message>
        <source>The current web site was kept.</source>
        <translation>Your site was kept as it was.</translation>
    </message>
    <message>
        <source>It will be totally regenerated.</source>
        <translation>It will be totally regenerated.</translation>
    </message>
    <message>
        <source>This operation needs a multisite web space.</source>
        <translation>This operation needs a multisite web space: tick &quot;Enable subfolders / multisite&quot; on the &quot;Multisite management&quot; tab of the publishing settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>Try setting a host for your web space.</source>
        <translation>Try setting a host for your web space.</translation>
    </message>
    <message>
        <source>Try to change settings in the application preferences.</source>
        <translation>Try to change settings in the application preferences.</translation>
    </message>
    <message>
        <source>The web site cannot be read and cannot be moved aside.</source>
        <translation>The web site cannot be read and cannot be moved aside. Check that the data folder can be written, then open the site again.</translation>
    </message>
    <message>
        <source>Nothing was changed in %1.</source>
        <translation>Nothing was changed in %1.</translation>
    </message>
    <message>
        <source>The web site cannot be read: a new site is made in its place.</source>
        <translation>The web site cannot be read: a new site is made in its place. To get the old site back, restore it from a backup (File, Restore a site).</translation>
    </message>
    <message>
        <source>Its files were kept in %1.</source>
        <translation>Its files were kept in %1.</translation>
    </message>
    <message>
        <source>The new web site could not be copied.</source>
        <translation>The new web site could not be copied. Make room on the disk that holds your sites, then create the site again.</translation>
    </message>
</context>
<context>
    <name>MultilanguageToolBar</name>
    <message>
        <source>Model's texts left in: %1</source>
        <translation>Model's texts left in: %1</translation>
    </message>
    <message>
        <source>This page still shows the model's words in these languages, though you replaced them in another one. Choose the language's flag and type your texts, or copy them from another language.</source>
        <translation>This page still shows the model's words in these languages, though you replaced them in another one. Choose the language's flag and type your texts, or copy them from another language.</translation>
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
    <message>
        <source>Remove item</source>
        <translation>Remove item</translation>
    </message>
    <message>
        <source>Remove the current page</source>
        <translation>Remove the current page</translation>
    </message>
    <message>
        <source>The selected page will be set as home page.</source>
        <translation>The selected page will be set as home page.</translation>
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
        <translation>The update server cannot be reached. Check the connection to the Internet, then look for updates again.</translation>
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
        <translation>The list of changes cannot be downloaded. Check the connection to the Internet, then try again.</translation>
    </message>
    <message>
        <source>Update Checker</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>When an update is reported, you can download and install it to enjoy the last patchs. Install an update will not cause workspace losts.</source>
        <translation>When an update is available, you can download and install it to get the latest fixes. Installing an update keeps your work.</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>The list of changes is not shown: its elements are nested deeper than %1 levels.</source>
        <translation>The list of changes is not shown: its elements are nested deeper than %1 levels.</translation>
    </message>
</context>
<context>
    <name>UITamsorelBackupManager</name>
    <message>
        <source>The site in %1 was restored, but the disk reported an error as the restore ended.</source>
        <translation>The site in %1 was restored, but the disk reported an error as the restore ended.</translation>
    </message>
    <message>
        <source>Check the disk (its free room and its health) before you go on working on the site.</source>
        <translation>Check the disk (its free room and its health) before you go on working on the site.</translation>
    </message>
    <message>
        <source>The restore of the site in %1 was interrupted by the disk.</source>
        <translation>The restore of the site in %1 was interrupted by the disk.</translation>
    </message>
    <message>
        <source>Pavoline finishes it when the site is opened again. Check that the disk has room and can be written, then open the site again.</source>
        <translation>Pavoline finishes it when the site is opened again. Check that the disk has room and can be written, then open the site again.</translation>
    </message>
    <message>
        <source>The backup could not be restored: %1</source>
        <translation>The backup could not be restored: %1</translation>
    </message>
    <message>
        <source>the archive could not be unpacked.</source>
        <translation>the archive could not be unpacked.</translation>
    </message>
    <message>
        <source>Your site was kept as it was. Check that the disk of %1 has room and can be written, then restore the backup again.</source>
        <translation>Your site was kept as it was. Check that the disk of %1 has room and can be written, then restore the backup again.</translation>
    </message>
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
        <translation>The old copy cannot be set aside: %1. Close every program that uses its files and check that the folder can be written, then restore the backup again.</translation>
    </message>
    <message>
        <source>Can't move new copy: %1</source>
        <translation>The new copy cannot be moved in: %1. Check that the folder of your sites can be written and that its disk has room, then restore the backup again.</translation>
    </message>
    <message>
        <source>What the site published cannot be recorded in the restored copy: %1</source>
        <translation>What the site published cannot be recorded in the restored copy: %1. Check that the disk has room and can be written, then restore the backup again.</translation>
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
    <message>
        <source>Details.</source>
        <translation>Details.</translation>
    </message>
    <message>
        <source>Restore failed.</source>
        <translation>Restore failed: the details below say why. Mend what they name, then restore again.</translation>
    </message>
    <message>
        <source>Backup failed.</source>
        <translation>Backup failed: the details below say why. Mend what they name (often: make room on the disk), then back up again.</translation>
    </message>
    <message>
        <source>No valid project to use.</source>
        <translation>No valid project to use.</translation>
    </message>
    <message>
        <source>novalid_selected_project</source>
        <translation>This archive does not hold a site. Choose a backup that Pavoline made of a site.</translation>
    </message>
    <message>
        <source>Please select a valid project.</source>
        <translation>Please select a valid project.</translation>
    </message>
    <message>
        <source>Removing old copy...</source>
        <translation>Removing old copy...</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed: correct what the message says, then restore again</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Stopped at your request.</source>
        <translation>Stopped at your request.</translation>
    </message>
    <message>
        <source>The archive is damaged: it cannot be read whole. Try another copy of it.</source>
        <translation>The archive is damaged: it cannot be read whole. Try another copy of it.</translation>
    </message>
    <message>
        <source>Renaming "%1" to "%2"...</source>
        <translation>Renaming "%1" to "%2"...</translation>
    </message>
    <message>
        <source>Could not rename "%1" to "%2".</source>
        <translation>Could not rename "%1" to "%2". Check that the folder of your sites can be written, then restore the backup again.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Opening the site...</source>
        <translation>Opening the site...</translation>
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
    <message>
        <source>New page</source>
        <translation>New page</translation>
    </message>
</context>
<context>
    <name>BackupManager</name>
    <message>
        <source>The unpacked copy of the site could not be written whole in %1.</source>
        <translation>The unpacked copy of the site could not be written whole in %1: the disk did not confirm it.</translation>
    </message>
    <message>
        <source>Can't create parent path</source>
        <translation>The folder that should hold the archive cannot be made. Choose another folder.</translation>
    </message>
    <message>
        <source>Can't create target path</source>
        <translation>The site folder cannot be made. Check that its folder can be written and that the disk has room.</translation>
    </message>
    <message>
        <source>Can't delete target</source>
        <translation>The old copy of the site cannot be removed. Close the programs that use its files, then restore again.</translation>
    </message>
    <message>
        <source>Can't remove file</source>
        <translation>The old archive cannot be replaced. Choose another file name, or close the programs that use it.</translation>
    </message>
    <message>
        <source>Source file not exists</source>
        <translation>The source file does not exist. Choose another file.</translation>
    </message>
    <message>
        <source>Source path don't exists</source>
        <translation>The source folder does not exist. Choose another folder.</translation>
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
        <source>Source is empty</source>
        <translation>Nothing was chosen to back up or restore: choose a site or an archive, then start again.</translation>
    </message>
    <message>
        <source>Target is empty</source>
        <translation>No destination was chosen: choose where the backup goes.</translation>
    </message>
    <message>
        <source>Source and Target are equal</source>
        <translation>The archive and the folder are the same place: choose another file for the backup.</translation>
    </message>
    <message>
        <source>Can't remove the unfinished file %1</source>
        <translation>The unfinished file %1 could not be removed. Delete it by hand.</translation>
    </message>
    <message>
        <source>Can't write the archive: %1</source>
        <translation>The archive could not be written: %1. Check that its folder can be written and that the disk has room, then back up again.</translation>
    </message>
    <message>
        <source>The new archive can't be read back: %1</source>
        <translation>The new archive cannot be read back (%1), so it is not a good copy. Back up again, to another disk if you can.</translation>
    </message>
    <message>
        <source>Unsafe entry name refused: %1</source>
        <translation>Unsafe entry name refused: %1. This archive was not made by Pavoline: restore from another backup.</translation>
    </message>
    <message>
        <source>The archive unpacks to %1, but the disk of %2 has only %3 free. Make room on the disk, or restore the site elsewhere.</source>
        <translation>The archive unpacks to %1, but the disk of %2 has only %3 free. Make room on the disk, or restore the site elsewhere.</translation>
    </message>
    <message>
        <source>more than any disk holds</source>
        <translation>more than any disk holds</translation>
    </message>
    <message>
        <source>Can't remove the unfinished folder %1</source>
        <translation>The unfinished folder %1 could not be removed. Delete it by hand.</translation>
    </message>
    <message>
        <source>"%1" in the archive cannot be opened (zip error %2). The archive may be damaged: try another copy of it.</source>
        <translation>"%1" in the archive cannot be opened (zip error %2). The archive may be damaged: try another copy of it.</translation>
    </message>
    <message>
        <source>The archive holds a file named "%1", which cannot be restored safely. Restore from another copy of the site.</source>
        <translation>The archive holds a file named "%1", which cannot be restored safely. Restore from another copy of the site.</translation>
    </message>
    <message>
        <source>The folder for "%1" cannot be made in %2. Check that this folder can be written and that the disk has room.</source>
        <translation>The folder for "%1" cannot be made in %2. Check that this folder can be written and that the disk has room.</translation>
    </message>
    <message>
        <source>"%1" cannot be written in %2. Check that this folder can be written and that the disk has room.</source>
        <translation>"%1" cannot be written in %2. Check that this folder can be written and that the disk has room.</translation>
    </message>
    <message>
        <source>"%1" could not be written from the archive (error %2). Check that the disk has room, or try another copy of the archive.</source>
        <translation>"%1" could not be written from the archive (error %2). Check that the disk has room, or try another copy of the archive.</translation>
    </message>
    <message>
        <source>"%1" in the archive is longer than the archive says. The archive may be damaged: try another copy of it.</source>
        <translation>"%1" in the archive is longer than the archive says. The archive may be damaged: try another copy of it.</translation>
    </message>
    <message>
        <source>"%1" in the archive does not match its checksum (zip error %2). The archive may be damaged: try another copy of it.</source>
        <translation>"%1" in the archive does not match its checksum (zip error %2). The archive may be damaged: try another copy of it.</translation>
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
        <translation>The new archive seems damaged, so it is not a good copy. Back up again, to another disk if you can.</translation>
    </message>
    <message>
        <source>this folder %1 is forbidden</source>
        <translation>The folder %1 cannot be used. Choose another folder.</translation>
    </message>
    <message>
        <source>Finished: %1</source>
        <translation>Finished: %1</translation>
    </message>
    <message>
        <source>Normal exit</source>
        <translation>Normal exit</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error (correct what follows, then run the backup or restore again)</translation>
    </message>
    <message>
        <source>Compressing %1...</source>
        <translation>Compressing %1...</translation>
    </message>
    <message>
        <source>Uncompressing %1...</source>
        <translation>Uncompressing %1...</translation>
    </message>
    <message>
        <source>Choose a file for your backup</source>
        <translation>Choose a file for your backup</translation>
    </message>
    <message>
        <source>Choose the file to restore</source>
        <translation>Choose the file to restore</translation>
    </message>
    <message>
        <source>Backup in progress...</source>
        <translation>Backup in progress...</translation>
    </message>
    <message>
        <source>Restore in progress...</source>
        <translation>Restore in progress...</translation>
    </message>
    <message>
        <source>Please choose a valid folder.</source>
        <translation>Please choose a valid folder.</translation>
    </message>
    <message>
        <source>Backup Manager</source>
        <translation>Backup manager</translation>
    </message>
    <message>
        <source>Backup wizard.</source>
        <translation>Backup wizard.</translation>
    </message>
    <message>
        <source>This wizard allow you to save/restore your files in case of fails.</source>
        <translation>This wizard allow you to save/restore your files in case of fails.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Source Folder :</source>
        <translation>Source folder:</translation>
    </message>
    <message>
        <source>Destination File :</source>
        <translation>Destination file:</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Source File :</source>
        <translation>Source file:</translation>
    </message>
    <message>
        <source>Destination Folder :</source>
        <translation>Destination folder:</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed: the reason follows; correct it, then run the backup or restore again</translation>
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
    <message>
        <source>Summary</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Print document</translation>
    </message>
    <message>
        <source>Help Window</source>
        <translation>Help window</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Toggle View</source>
        <translation>Toggle view</translation>
    </message>
    <message>
        <source>Compile</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom Normal</source>
        <translation>Zoom normal</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>Case sensitive</translation>
    </message>
    <message>
        <source>Whole Words</source>
        <translation>Whole words</translation>
    </message>
    <message>
        <source>/!\ Search wrapped</source>
        <translation>/!\ Search wrapped</translation>
    </message>
    <message>
        <source>Previous Topic</source>
        <translation>Previous topic</translation>
    </message>
    <message>
        <source>Next Topic</source>
        <translation>Next topic</translation>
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
        <source>msg_site_old_copy_left %1 %2</source>
        <translation>The site in %1 was replaced, but the disk did not let its previous copy be removed: it still takes room in %2. Check the disk (its free room and its health), then open the site again: Pavoline removes the copy then.</translation>
    </message>
    <message>
        <source>msg_site_replacement_finished %1</source>
        <translation>The replacement of the site in %1 (by a restore, a model or an import) did not end: Pavoline was stopped, or the disk failed. Pavoline has now completed it. Check that the site holds what you expect before you go on editing it.</translation>
    </message>
    <message>
        <source>msg_site_replacement_undone %1</source>
        <translation>The replacement of the site in %1 (by a restore, a model or an import) did not end: Pavoline was stopped, or the disk failed. The site has been put back as it was before. Restore the backup, choose the model or import the site again if you still want to replace it.</translation>
    </message>
    <message>
        <source>msg_site_replacement_unsettled %1</source>
        <translation>The site in %1 is in the middle of a replacement (by a restore, a model or an import) that the disk does not let Pavoline finish: it is not opened. Check that the disk has room and can be written, then open the site again; Pavoline will finish the replacement then.</translation>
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
    <name>ProfileLock</name>
    <message>
        <source>msg_profile_open_in_another_window %1 %2 %3</source>
        <translation>The profile %1 is already open in another Pavoline window (process %2 on %3), so it was not opened here.</translation>
    </message>
    <message>
        <source>msg_profile_lock_what_to_do %1</source>
        <translation>Use that window, or close it there (quit that Pavoline or change profile in it) and choose the profile again here. If no Pavoline runs with it any more, delete the file %1 and choose the profile again.</translation>
    </message>
</context>
<context>
    <name>DamagedFiles</name>
    <message>
        <source>msg_damaged_file_kept_aside %1 %2 %3</source>
        <translation>The file %1 could not be read: %2. It has been kept as %3, and default settings are used in its place. Set the settings again, or put back a copy of the file from a backup.</translation>
    </message>
</context>
<context>
    <name>AsyncUrlDownload</name>
    <message>
        <source>File not found: %1</source>
        <translation>File not found: %1. Check the address, then try again.</translation>
    </message>
    <message>
        <source>Download cancelled</source>
        <translation>Download cancelled</translation>
    </message>
    <message>
        <source>No answer within %1 s</source>
        <translation>No answer within %1 s</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Cannot read %1. Check the connection to the Internet, then try again.</translation>
    </message>
</context>
<context>
    <name>PageViewArea</name>
    <message>
        <source>The page canvas is not part of this build.</source>
        <translation>The page canvas is not part of this build.</translation>
    </message>
    <message>
        <source>Page shown: %1</source>
        <translation>Page shown: %1</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>Language: %1</translation>
    </message>
</context>
<context>
    <name>ProjectLoaderDialog</name>
    <message>
        <source>Loading in progress...</source>
        <translation>Loading in progress...</translation>
    </message>
    <message numerus="yes">
        <source>Loading in progress... about %n second(s) left.</source>
        <translation>
            <numerusform>Loading the site: about %n second left.</numerusform>
            <numerusform>Loading the site: about %n seconds left.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Loading in progress... about %n second(s) left. Esc stops the opening.</source>
        <translation>
            <numerusform>Opening the site: about %n second left. Press Esc to stop opening it.</numerusform>
            <numerusform>Opening the site: about %n seconds left. Press Esc to stop opening it.</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopping the opening...</source>
        <translation>Stopping the opening...</translation>
    </message>
</context>
<context>
    <name>PageRewriteDialog</name>
    <message>
        <source>Saving in progress...</source>
        <translation>Saving in progress...</translation>
    </message>
    <message>
        <source>Update page %1 of %2</source>
        <translation>Update page %1 of %2</translation>
    </message>
</context>
<context>
    <name>ProjectLoaderThread</name>
    <message>
        <source>Load page %1 of %2</source>
        <translation>Load page %1 of %2</translation>
    </message>
    <message>
        <source>Update references of project</source>
        <translation>Update references of project</translation>
    </message>
    <message>
        <source>Refresh project</source>
        <translation>Refresh project</translation>
    </message>
</context>
<context>
    <name>QtCopyDialog</name>
    <message>
        <source>%1 / %2 files</source>
        <translation>%1 / %2 files</translation>
    </message>
    <message>
        <source>%1 / %2 dirs</source>
        <translation>%1 / %2 folders</translation>
    </message>
    <message>
        <source>%1 of %2 completed</source>
        <translation>%1 of %2 completed</translation>
    </message>
    <message>
        <source>Copying...</source>
        <translation>Copying...</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>%1% of %2 (%3)</source>
        <translation>%1% of %2 (%3)</translation>
    </message>
    <message>
        <source>0 B</source>
        <translation>0 B</translation>
    </message>
    <message>
        <source>%1/s ( %2 remaining )</source>
        <translation>%1/s ( %2 remaining )</translation>
    </message>
    <message>
        <source>Source doesn't exist.</source>
        <translation>The file to copy no longer exists. Skip it, or put it back and try again.</translation>
    </message>
    <message>
        <source>Source file is a directory. Omitting source directory.</source>
        <translation>Source file is a directory. Omitting source directory.</translation>
    </message>
    <message>
        <source>Source directory is a file. Omitting source file.</source>
        <translation>Source directory is a file. Omitting source file.</translation>
    </message>
    <message>
        <source>Path to destination does not exist.</source>
        <translation>The destination folder does not exist. Create it, then try again.</translation>
    </message>
    <message>
        <source>Cannot create destination directory.</source>
        <translation>The destination folder cannot be created. Check that it can be written.</translation>
    </message>
    <message>
        <source>Cannot open source file. Please check permissions.</source>
        <translation>Cannot open source file. Please check permissions.</translation>
    </message>
    <message>
        <source>Cannot open destination file. Please check permissions.</source>
        <translation>Cannot open destination file. Please check permissions.</translation>
    </message>
    <message>
        <source>Force: Cannot remove destination file.</source>
        <translation>The file already in the destination cannot be replaced. Close the programs that use it, then try again.</translation>
    </message>
    <message>
        <source>Cannot create symbolic link targeting to source.</source>
        <translation>The link to the source cannot be created. Check that the destination folder can be written, then copy again.</translation>
    </message>
    <message>
        <source>Cannot read source file.</source>
        <translation>The file to copy cannot be read. Check that it still exists.</translation>
    </message>
    <message>
        <source>Cannot write destination file.</source>
        <translation>The copy cannot be written. Check that the destination can be written and that the disk has room.</translation>
    </message>
    <message>
        <source>Cannot remove source.</source>
        <translation>The moved file cannot be removed from where it was. Remove it by hand.</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <translation>The copy failed (error code %1). Check that the file can be read and the destination written, then try again.</translation>
    </message>
    <message>
        <source>Copy Warning</source>
        <translation>Copy warning</translation>
    </message>
    <message>
        <source>100% of %1 (Done)</source>
        <translation>100% of %1 (done)</translation>
    </message>
    <message>
        <source>24% of 100MB (Copying...)</source>
        <translation>24% of 100 MB (copying...)</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>10 MB of 100 MB completed</source>
        <translation>10 MB of 100 MB completed</translation>
    </message>
    <message>
        <source>2 / 5 files</source>
        <translation>2 / 5 files</translation>
    </message>
    <message>
        <source>5 MB/s (00:00:15 remaining)</source>
        <translation>5 MB/s (00:00:15 remaining)</translation>
    </message>
    <message>
        <source>0 / 1 dirs</source>
        <translation>0 / 1 folders</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>QtOtherDialog</name>
    <message>
        <source>File Already Exists</source>
        <translation>File already exists</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Destination file already exists.</source>
        <translation>Destination file already exists.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Skip all</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QtOverwriteDialog</name>
    <message>
        <source>Copy Warning</source>
        <translation>Copy warning</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>[sourceFile]</source>
        <translation>[sourceFile]</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>[destinationFile]</source>
        <translation>[destinationFile]</translation>
    </message>
    <message>
        <source>Destination already exists.</source>
        <translation>Destination already exists.</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Skip All</source>
        <translation>Skip all</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Overwrite All</source>
        <translation>Overwrite all</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>StrictXmlFile</name>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>The file %1 does not exist. Check that it was not moved or renamed.</translation>
    </message>
    <message>
        <source>The file %1 cannot be opened: %2</source>
        <translation>The file %1 cannot be opened: %2. Check that it exists and that you may read it.</translation>
    </message>
    <message>
        <source>The file %1 is damaged at line %2, column %3: %4</source>
        <translation>The file %1 is damaged at line %2, column %3: %4</translation>
    </message>
    <message>
        <source>The file %1 is not a "%2" document: its root element is "%3".</source>
        <translation>The file %1 is not a "%2" document: its root element is "%3".</translation>
    </message>
</context>
<context>
    <name>TamsorelHelp</name>
    <message>
        <source>Can't get application settings</source>
        <translation>The help cannot read the program's settings. Start Pavoline again.</translation>
    </message>
    <message>
        <source>The help system will not be available.</source>
        <translation>The help system will not be available. Install Pavoline again to bring the manual back.</translation>
    </message>
</context>
<context>
    <name>UITopicChooser</name>
    <message>
        <source>Choose Topic</source>
        <translation>Choose topic</translation>
    </message>
    <message>
        <source>Choose a topic for &lt;b&gt;%1&lt;/b&gt;:</source>
        <translation>Choose a topic for &lt;b&gt;%1&lt;/b&gt;:</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>Display</translation>
    </message>
</context>
<context>
    <name>XmlDocumentReading</name>
    <message>
        <source>elements are nested deeper than %1 levels</source>
        <translation>elements are nested deeper than %1 levels</translation>
    </message>
</context>
<context>
    <name>ProgramServices</name>
    <message>
        <source>Pavoline cannot start: %1 missing from this installation.</source>
        <translation>Pavoline cannot start: %1 missing from this installation. Install Pavoline again.</translation>
    </message>
</context>
</TS>
