<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UIPublisher</name>
    <message>
        <source>end_synchro_aborted_by_user</source>
        <translation>The publication was stopped. What was sent is recorded: the next publication sends the rest.</translation>
    </message>
    <message>
        <source>end_synchro_aborted_by_timeout</source>
        <translation>The server stopped answering. Publish again to send the rest.</translation>
    </message>
    <message>
        <source>synchro_finished size=%1</source>
        <translation>Publication finished, site size %1</translation>
    </message>
    <message>
        <source>you_can_view_your_site at adress %1</source>
        <translation>Your site is published. You can view it at &lt;a href="web_site"&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>your web site is already published and available at %1</source>
        <translation>Your site was already up to date. You can view it at &lt;a href="web_site"&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>you can access your web site by %1 by clicking put as principal</source>
        <translation>Make it the principal site of %1 with the redirection wizard.</translation>
    </message>
    <message>
        <source>warning save your site, you can can't retrieve it from internet</source>
        <translation>Keep a backup of your site: it cannot be retrieved from the Internet.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Your Website is being prepared, please wait...&lt;/b&gt;</source>
        <translation>&lt;b&gt;Your web site is being prepared, please wait...&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Your Website is being published, please wait...</source>
        <translation>Your web site is being published, please wait...</translation>
    </message>
    <message>
        <source>Publisher</source>
        <translation>Publisher</translation>
    </message>
    <message>
        <source>Synchronization started</source>
        <translation>Synchronization started</translation>
    </message>
    <message>
        <source>Sending File '%1'...</source>
        <translation>Sending file '%1'...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed: Pavoline sends this file again at the next publication</translation>
    </message>
    <message>
        <source>Failed: delete the file on the server by hand if the site no longer needs it</source>
        <translation>Failed: delete the file on the server by hand if the site no longer needs it</translation>
    </message>
    <message>
        <source>Deleting %1...%2</source>
        <translation>Deleting %1...%2</translation>
    </message>
    <message>
        <source>Message: %1</source>
        <translation>Message: %1</translation>
    </message>
    <message>
        <source>There is a problem connecting to your .Mac account. Please check in your system settings that you define your .Mac account.</source>
        <translation>There is a problem connecting to your .Mac account. Please check in your system settings that you define your .Mac account.</translation>
    </message>
</context>
<context>
    <name>WebSpaceManagementDialog</name>
    <message>
        <source>Nothing was removed: the site's record of what it published there could not be written (%1: %2).</source>
        <translation>Nothing was removed: the site's record of what it published there could not be written (%1: %2). Make room on the disk that holds your sites (or make it writable again), then remove it again.</translation>
    </message>
    <message>
        <source>title Web Space Management</source>
        <translation>Server files</translation>
    </message>
    <message>
        <source>col:name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>col:size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Disk informations: %1 (used) / %2 (total)</source>
        <translation>Disk space: %1 used of %2</translation>
    </message>
    <message>
        <source>Abort by user</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>Are you sure you want to remove these elements ?</source>
        <translation>Are you sure you want to remove these elements?</translation>
    </message>
    <message>
        <source>Attention: all the elements contains in the selected folders will be deleted.</source>
        <translation>Warning: everything the selected folders hold will be deleted.</translation>
    </message>
    <message>
        <source>Need confirmation...</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <source>Resource '%1' Removed !</source>
        <translation>'%1' removed</translation>
    </message>
    <message>
        <source>Your account seem to not have web hosting capability</source>
        <translation>Your account does not seem to offer web hosting. Check the account with your host, or choose another publishing account.</translation>
    </message>
    <message>
        <source>Navigate throught your Web space to visualize your sites places and clean eventually not usefull files.&lt;b&gt; Attention :&lt;/b&gt; only delete the files you know the origin, else retain yourself!</source>
        <translation>Browse the files on your server to see where your sites are and remove the files you no longer need.&lt;b&gt; Warning:&lt;/b&gt; only delete files whose origin you know!</translation>
    </message>
    <message>
        <source>Management of your site files and folders.</source>
        <translation>Management of your site files and folders.</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>Error (check the connection and the publishing account&apos;s settings, then try again)</translation>
    </message>
    <message>
        <source>Using account '%1' (%2 days left)
</source>
        <translation>Using account '%1' (%2 days left)
</translation>
    </message>
    <message>
        <source>%1 folders</source>
        <translation>%1 folders</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 files</translation>
    </message>
</context>
<context>
    <name>UIChooseVFSFolder</name>
    <message>
        <source>title Web Space Management</source>
        <translation>Remote folder</translation>
    </message>
    <message>
        <source>
Abort by user.</source>
        <translation>
Stopped by the user.</translation>
    </message>
    <message>
        <source>Current Folder :</source>
        <translation>Current folder:</translation>
    </message>
    <message>
        <source>Your account seem to not have web hosting capability</source>
        <translation>Your account does not seem to offer web hosting. Check the account with your host, or choose another publishing account.</translation>
    </message>
    <message>
        <source>Select a remote folder in witch your site will be published. The special folder items are those we recommands you to use for the publication ( if available ).</source>
        <translation>Select the remote folder your site is published in. The highlighted folders are the ones we recommend for publication (when there are any).</translation>
    </message>
    <message>
        <source>Remote folder selection.</source>
        <translation>Remote folder selection.</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Folders</translation>
    </message>
</context>
<context>
    <name>UIChooseHost</name>
    <message>
        <source>combo_box_select your Internet host</source>
        <translation>Select your Internet host</translation>
    </message>
    <message>
        <source>Choose here your country and your ( integrate host from your prodiver or third party one).</source>
        <translation>Choose your country and your host (one of your provider's or a third party's).</translation>
    </message>
    <message>
        <source>You need own the acces codes of your Web space to continue.</source>
        <translation>You need the access codes of your web space to continue.</translation>
    </message>
    <message>
        <source>Choose the configuration type to be able to publish your site on Internet and made it visible to everybody.</source>
        <translation>Choose how your site is published on the Internet, to make it visible to everybody.</translation>
    </message>
    <message>
        <source>Ticks this box to configure yourself your publication parameters (if by example your provider is not available in the left part).</source>
        <translation>Tick this box to set the publication parameters yourself (for example when your provider is not in the list on the left).</translation>
    </message>
    <message>
        <source>Choose a host</source>
        <translation>Choose a host</translation>
    </message>
    <message>
        <source>AUTOMATIC CONFIGURATION</source>
        <translation>Automatic configuration</translation>
    </message>
    <message>
        <source>MANUAL CONFIGURATION</source>
        <translation>Manual configuration</translation>
    </message>
    <message>
        <source>Display all hosts</source>
        <translation>Display all hosts</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>validation:Field can't be empty</source>
        <translation>This field cannot be empty: fill it in.</translation>
    </message>
</context>
<context>
    <name>UIWebSiteProperties</name>
    <message>
        <source>All your Tamsorel site's informations on your .MobileMe space</source>
        <translation>All the information of your Pavoline site on your .MobileMe space</translation>
    </message>
    <message>
        <source>An error occur while trying to get your .MobileMe informations :
%1</source>
        <translation>Your .MobileMe information could not be read:
%1
Check the connection to the Internet and the account's login, then try again.</translation>
    </message>
    <message>
        <source>Need affiliate small informations</source>
        <translation>Affiliate information is needed</translation>
    </message>
    <message>
        <source>Retreiving your .Mac informations...</source>
        <translation>Reading your .Mac information...</translation>
    </message>
    <message>
        <source>Your Tamsorel site on your .MobileMe space</source>
        <translation>Your Pavoline site on your .MobileMe space</translation>
    </message>
    <message>
        <source>please type adress</source>
        <translation>Please type an address</translation>
    </message>
    <message>
        <source>Ceci est votre identifiant de connexion FREE, vous devez entrer le debut de votre adresse email FREE principale</source>
        <translation>This is your FREE login: type the beginning of your main FREE e-mail address</translation>
    </message>
    <message>
        <source>Ceci est votre identifiant de connexion Wanadoo, vous devez entrer votre adresse email Wanadoo principale</source>
        <translation>This is your Wanadoo login: type your main Wanadoo e-mail address</translation>
    </message>
    <message>
        <source>Connexion name already exists !</source>
        <translation>This connection name already exists: type another name.</translation>
    </message>
    <message>
        <source>Pavoline keeps a folder of its own named %1: type another name.</source>
        <translation>Pavoline keeps a folder of its own named %1 in its data folder: type another name.</translation>
    </message>
    <message>
        <source>adress is not valid, can't contains %1</source>
        <translation>The address is not valid: it cannot contain %1. Remove it from the address.</translation>
    </message>
    <message>
        <source>Define here adress of your site by typing subfolder name</source>
        <translation>Type the name of the sub-folder that makes the address of your site</translation>
    </message>
    <message>
        <source>Tamsorel Web space name :</source>
        <translation>Account name:</translation>
    </message>
    <message>
        <source>Write here your personnal informations so you can publish your site in your Web space.</source>
        <translation>Type the details of your hosting account here so that you can publish your site.</translation>
    </message>
    <message>
        <source>You can test your Web space access via Tamsorel using the "Test Connection" button.</source>
        <translation>You can test the access to your hosting account from Pavoline with the "Test connection" button.</translation>
    </message>
    <message>
        <source>This .MobileMe account seem to not have iDisk capability.</source>
        <translation>This .MobileMe account does not seem to offer an iDisk. Check the account with Apple, or choose another kind of publishing account.</translation>
    </message>
    <message>
        <source>are you sure you want to change hosting ?</source>
        <translation>Are you sure you want to change your host?</translation>
    </message>
    <message>
        <source>latin encoding</source>
        <translation>Latin encoding</translation>
    </message>
    <message>
        <source>utf8 encoding</source>
        <translation>UTF-8 encoding</translation>
    </message>
    <message>
        <source>arroba is forbidden in login</source>
        <translation>&quot;@&quot; is not allowed in this host&apos;s login: type only what comes before &quot;@&quot;.</translation>
    </message>
    <message>
        <source>login is not valid</source>
        <translation>The login is not valid: type the login your host gave you.</translation>
    </message>
    <message>
        <source>login is not valid sample=%1</source>
        <translation>The login is not valid. Type it as your host gives it, for example: %1</translation>
    </message>
    <message>
        <source>login is not valid, can't be terminated by %1</source>
        <translation>The login is not valid: it cannot end with %1. Remove that ending.</translation>
    </message>
    <message>
        <source>name is not valid</source>
        <translation>The name is not valid: type another name.</translation>
    </message>
    <message>
        <source>Capacity :</source>
        <translation>Capacity:</translation>
    </message>
    <message>
        <source>Current host :</source>
        <translation>Current host:</translation>
    </message>
    <message>
        <source>Days Left :</source>
        <translation>Days left:</translation>
    </message>
    <message>
        <source>Host (FTP server) :</source>
        <translation>Host (FTP server):</translation>
    </message>
    <message>
        <source>Imposed Url :</source>
        <translation>Imposed address:</translation>
    </message>
    <message>
        <source>Login :</source>
        <translation>Login:</translation>
    </message>
    <message>
        <source>Password :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Public Internet Address :</source>
        <translation>Public Internet address:</translation>
    </message>
    <message>
        <source>Remote FTP Folder :</source>
        <translation>Remote FTP folder:</translation>
    </message>
    <message>
        <source>SQL Database :</source>
        <translation>SQL database:</translation>
    </message>
    <message>
        <source>SQL Host :</source>
        <translation>SQL host:</translation>
    </message>
    <message>
        <source>SQL Login :</source>
        <translation>SQL login:</translation>
    </message>
    <message>
        <source>SQL Password :</source>
        <translation>SQL password:</translation>
    </message>
    <message>
        <source>Sub folder name :</source>
        <translation>Sub-folder name:</translation>
    </message>
    <message>
        <source>The database aviability on some providers allow to benefits advanced services (Blogs, etc.)</source>
        <translation>Where your provider offers a database, advanced services (blogs, etc.) become available</translation>
    </message>
    <message>
        <source>The mail function on your hoster can be unavailable, we offer you to create your own mail function.</source>
        <translation>Where your host offers no mail function, you can set up your own.</translation>
    </message>
    <message>
        <source>Used :</source>
        <translation>Used:</translation>
    </message>
    <message>
        <source>Web site count :</source>
        <translation>Number of web sites:</translation>
    </message>
    <message>
        <source>You can create up to 10 sites on a same Web space.</source>
        <translation>A hosting account can hold up to 10 sites.</translation>
    </message>
    <message>
        <source>iDisk Storage :</source>
        <translation>iDisk storage:</translation>
    </message>
    <message>
        <source>If you don't own identifiers, activate a Web space or contact your Web space provider.</source>
        <translation>If you have no login yet, open a hosting account or ask your hosting provider.</translation>
    </message>
    <message>
        <source>Manage your Web space database.</source>
        <translation>Manage the database of your hosting account.</translation>
    </message>
    <message>
        <source>This sequence is mandatory if you put more than one website on this web space</source>
        <translation>This sequence is needed when the hosting account holds more than one site</translation>
    </message>
    <message>
        <source>Web space properties</source>
        <translation>Publishing account</translation>
    </message>
    <message>
        <source>Need affiliate title</source>
        <translation>Need affiliate title</translation>
    </message>
    <message>
        <source>Sub folder name is not valid</source>
        <translation>The sub-folder name is not valid: type the name of one folder, without &quot;/&quot;.</translation>
    </message>
    <message>
        <source>The Internet address %1 is incomplete: enter the whole address of the site, such as http://www.example.com</source>
        <translation>The Internet address %1 is incomplete: enter the whole address of the site, such as http://www.example.com</translation>
    </message>
    <message>
        <source>Choose a new host</source>
        <translation>Choose a new host</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Passive Mode</source>
        <translation>Passive mode</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>Your site will be visible to this Internet address. This address is imposed by your provider.</source>
        <translation>Your site will be visible to this Internet address. This address is imposed by your provider.</translation>
    </message>
    <message>
        <source>Search a remote folder</source>
        <translation>Search a remote folder</translation>
    </message>
    <message>
        <source>Buy more...</source>
        <translation>Buy more...</translation>
    </message>
    <message>
        <source>This is the affiliate information put a global message there to explain what is the affiliate case.</source>
        <translation>This is the affiliate information put a global message there to explain what is the affiliate case.</translation>
    </message>
    <message>
        <source>Affiliate...</source>
        <translation>Affiliate...</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Enable subfolders / multisite</source>
        <translation>Enable subfolders / multisite</translation>
    </message>
    <message>
        <source>The sequence (x) will be replaced by a number matching your site</source>
        <translation>The sequence (x) will be replaced by a number matching your site</translation>
    </message>
    <message>
        <source>Multisite Management</source>
        <translation>Multisite management</translation>
    </message>
    <message>
        <source>Enable SQL</source>
        <translation>Enable SQL</translation>
    </message>
    <message>
        <source>Protect the SQL scripts with a htaccess file.</source>
        <translation>Protect the SQL scripts with a htaccess file.</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Manage your Web mail properties.</source>
        <translation>Manage your webmail settings.</translation>
    </message>
    <message>
        <source>It's used by the contact form and the E-Market object.</source>
        <translation>The contact form and the shop component use it.</translation>
    </message>
    <message>
        <source>Enable custom mail function</source>
        <translation>Enable custom mail function</translation>
    </message>
    <message>
        <source>Mail encoding</source>
        <translation>Mail encoding</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
</context>
<context>
    <name>UIWebSiteRedirector</name>
    <message>
        <source>An error occur, see details for more informations.</source>
        <translation>An error occurred: see the details for more information.</translation>
    </message>
    <message>
        <source>Redirection succesfully applied,&lt;br /&gt; click &lt;a href="%1"&gt;here&lt;/a&gt; to access your Web site.</source>
        <translation>The redirection is in place.&lt;br /&gt; Click &lt;a href="%1"&gt;here&lt;/a&gt; to visit your web site.</translation>
    </message>
    <message>
        <source>Abort by user.</source>
        <translation>Stopped by the user.</translation>
    </message>
    <message>
        <source>This wizard let you set a principal Web site on your web hoster in case you have more than one Web site.</source>
        <translation>This wizard makes one of your web sites the principal site of your web space.</translation>
    </message>
    <message>
        <source>Web Site Redirector</source>
        <translation>Web site redirection</translation>
    </message>
    <message>
        <source>Web site redirector wizard.</source>
        <translation>Web site redirection wizard.</translation>
    </message>
    <message>
        <source>Applying redirection...</source>
        <translation>Applying redirection...</translation>
    </message>
    <message>
        <source>Confirmation requested...</source>
        <translation>Confirmation requested...</translation>
    </message>
    <message>
        <source>Redirection succesfully applied.</source>
        <translation>The redirection is in place.</translation>
    </message>
</context>
<context>
    <name>WebSiteRedirectorThread</name>
    <message>
        <source>File exists and has not been generated by Tamsorel,
do you want to overwrite it ?</source>
        <translation>The file exists and was not made by Pavoline.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Redirection apply succesfully</source>
        <translation>The redirection is in place</translation>
    </message>
    <message>
        <source>User cancel overwrite</source>
        <translation>Overwriting cancelled by the user</translation>
    </message>
    <message>
        <source>Task stopped</source>
        <translation>Task stopped</translation>
    </message>
    <message>
        <source>No valid VFS to use</source>
        <translation>The publishing account offers no way to reach the site's server: check its settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed: the reason follows; correct it, then apply the redirection again</translation>
    </message>
    <message>
        <source>Checking file exists %1...</source>
        <translation>Checking file exists %1...</translation>
    </message>
    <message>
        <source>(exists)</source>
        <translation>(exists)</translation>
    </message>
    <message>
        <source>(not exists)</source>
        <translation>(missing)</translation>
    </message>
    <message>
        <source>Requesting %1...</source>
        <translation>Requesting %1...</translation>
    </message>
    <message>
        <source>The site lies at the root of the web space: there is nothing to redirect to.</source>
        <translation>The site lies at the root of the web space: there is nothing to redirect to.</translation>
    </message>
    <message>
        <source>Sending %1...</source>
        <translation>Sending %1...</translation>
    </message>
    <message>
        <source>Index url : %1</source>
        <translation>Address of the index page: %1</translation>
    </message>
    <message>
        <source>The site's address %1 is not a web address: no redirection page is written.</source>
        <translation>The site&apos;s address %1 is not a web address: no redirection page is written. Correct the web address in the publishing settings (File, Modify publishing information), then apply the redirection again.</translation>
    </message>
    <message>
        <source>(the server does not tell)</source>
        <translation>(the server does not tell)</translation>
    </message>
    <message>
        <source>The server does not tell whether %1 exists. If it does, it may be a page of yours.
Do you want to overwrite it?</source>
        <translation>The server does not tell whether %1 exists. If it does, it may be a page of yours.
Do you want to overwrite it?</translation>
    </message>
</context>
<context>
    <name>VFSLocal</name>
    <message>
        <source>The publication folder %1 is a symbolic link: nothing is written through it. Choose the folder it leads to.</source>
        <translation>The publication folder %1 is a symbolic link: nothing is written through it. Choose the folder it leads to.</translation>
    </message>
    <message>
        <source>The publication folder %1 was moved or replaced while Pavoline was working in it: the publication stopped, and nothing was written elsewhere. Publish again once the folder is back in its place.</source>
        <translation>The publication folder %1 was moved or replaced while Pavoline was working in it: the publication stopped, and nothing was written elsewhere. Publish again once the folder is back in its place.</translation>
    </message>
    <message>
        <source>An error occur while writing datas for %1</source>
        <translation>The data of %1 could not be written. Make room on the disk and check that the folder can be written.</translation>
    </message>
    <message>
        <source>Abort by user</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>An error occur while copying file: %1</source>
        <translation>The file %1 could not be copied. Make room on the disk and check that the folder can be written.</translation>
    </message>
    <message>
        <source>Can't copy file: %1</source>
        <translation>The file cannot be copied: %1. Check that the publication folder can be written to and that its disk has room, then publish again.</translation>
    </message>
    <message>
        <source>Can't create folder: %1</source>
        <translation>The folder cannot be created: %1. Check that the publication folder can be written to, then publish again.</translation>
    </message>
    <message>
        <source>Can't create target folder for file: %1</source>
        <translation>The folder of the file cannot be created: %1. Check that the publication folder can be written to, then publish again.</translation>
    </message>
    <message>
        <source>Can't create target: %1</source>
        <translation>The file cannot be created: %1. Check that the publication folder can be written to and that its disk has room, then publish again.</translation>
    </message>
    <message>
        <source>Can't delete target: %1</source>
        <translation>The file cannot be deleted: %1. Check that the publication folder can be written to, or delete the file by hand, then publish again.</translation>
    </message>
    <message>
        <source>Can't remove resource: %1</source>
        <translation>It cannot be removed: %1. Check that the publication folder can be written to, or remove it by hand.</translation>
    </message>
    <message>
        <source>Folder don't exists: %1</source>
        <translation>The folder does not exist: %1. Choose an existing folder in the publishing account's settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>Resource not exists: %1</source>
        <translation>It does not exist: %1. Publish again: Pavoline looks at the folder afresh.</translation>
    </message>
    <message>
        <source>Source %1 not exists</source>
        <translation>The source %1 does not exist. Publish again: Pavoline builds it again.</translation>
    </message>
    <message>
        <source>Target exists, and want not to force: %1</source>
        <translation>The target exists and is not overwritten: %1</translation>
    </message>
    <message>
        <source>Resource is empty</source>
        <translation>No file or folder was named: nothing was done.</translation>
    </message>
    <message>
        <source>%1 lies outside the folder %2: refused.</source>
        <translation>%1 lies outside the folder %2: refused. Remove the link that leads there, then publish again.</translation>
    </message>
    <message>
        <source>%1 is a symbolic link: nothing is read, written or removed through it.</source>
        <translation>%1 is a symbolic link: nothing is read, written or removed through it.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 is not a folder. Move or rename that file, or choose another publication folder in the publishing account&apos;s settings (File, Modify publishing information), then publish again.</translation>
    </message>
    <message>
        <source>%1 is a folder that was not published by Pavoline: it was left in place, and the file of that name was not written.</source>
        <translation>%1 is a folder that was not published by Pavoline: it was left in place, and the file of that name was not written. Rename or move that folder, then publish again.</translation>
    </message>
    <message>
        <source>%1 is a folder that was not published by Pavoline: it was left in place.</source>
        <translation>%1 is a folder that was not published by Pavoline: it was left in place. Remove it by hand if the site no longer needs it.</translation>
    </message>
    <message>
        <source>%1 could not be renamed to %2.</source>
        <translation>%1 could not be renamed to %2.</translation>
    </message>
</context>
<context>
    <name>WebSpaceManagementItem</name>
    <message>
        <source>group of %1 tamsorel files</source>
        <translation>group of %1 Pavoline files</translation>
    </message>
</context>
<context>
    <name>SiteBuild</name>
    <message>
        <source>No page links to the %1 pages: visitors cannot reach them from the home page. Put a language switch link on the master page.</source>
        <translation>No page links to the %1 pages: visitors cannot reach them from the home page. Put a language switch link on the master page.</translation>
    </message>
    <message>
        <source>Build modified element of website...</source>
        <translation>Building the changed elements of the web site...</translation>
    </message>
    <message>
        <source>Site screenshot updated !</source>
        <translation>Site screenshot updated.</translation>
    </message>
    <message>
        <source>Can't update site screenshot (error copy)</source>
        <translation>The site's screenshot (ascreen.jpg) could not be copied. Choose the screenshot again in the site properties, then publish again.</translation>
    </message>
    <message>
        <source>Site map updated !</source>
        <translation>Site map updated.</translation>
    </message>
    <message>
        <source>error building %1</source>
        <translation>%1 could not be built. Make room on the disk and check that the site's folder can be written, then build again.</translation>
    </message>
    <message>
        <source>general_info_build_pages</source>
        <translation>Building the pages...</translation>
    </message>
    <message>
        <source>Create font library %1</source>
        <translation>Create font library %1</translation>
    </message>
    <message>
        <source>general_info_build_images</source>
        <translation>Preparing the pictures...</translation>
    </message>
    <message>
        <source>Web site %1 files + %2 images (size=%3)</source>
        <translation>Web site %1 files + %2 images (size=%3)</translation>
    </message>
    <message>
        <source>No sitemap was written: the site has no internet address. Give it in the publication settings.</source>
        <translation>No sitemap was written: the site has no internet address. Give it in the publication settings.</translation>
    </message>
    <message>
        <source>No sitemap was written: no page of the site can be listed. It lists the pages that a link or a menu of the site leads to, except protected pages, pages under construction and master pages.</source>
        <translation>No sitemap was written: no page of the site can be listed. It lists the pages that a link or a menu of the site leads to, except protected pages, pages under construction and master pages.</translation>
    </message>
    <message>
        <source>The site map could not be written. Check that the output folder can be written, then publish again.</source>
        <translation>The site map could not be written. Check that the output folder can be written, then publish again.</translation>
    </message>
    <message>
        <source>The font library could not be made. Check that the output folder can be written, then publish again.</source>
        <translation>The font library could not be made. Check that the output folder can be written, then publish again.</translation>
    </message>
    <message>
        <source>The files of the site may not be on the disk (%1). Check the disk and the output folder, then publish again.</source>
        <translation>The files of the site may not be on the disk (%1). Check the disk and the output folder, then publish again.</translation>
    </message>
</context>
<context>
    <name>AsyncConnectionTest</name>
    <message>
        <source>Abort by user</source>
        <translation>Stopped by the user</translation>
    </message>
    <message>
        <source>Can't connect to host.</source>
        <translation>The server cannot be reached. Check its address and the connection to the Internet, then test again.</translation>
    </message>
    <message>
        <source>There is no possible VFS for your configuration, cancelled.</source>
        <translation>Your configuration offers no way to publish.</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation>Stop test</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
</context>
<context>
    <name>UIWebSiteAdvancedProperties</name>
    <message>
        <source>Local Path :</source>
        <translation>Local path:</translation>
    </message>
    <message>
        <source>This path doesn't exists</source>
        <translation>This path does not exist. Choose a folder that exists.</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Local Publication</source>
        <translation>Local publication</translation>
    </message>
    <message>
        <source>If you have security problem, you can choose to publish locally and then upload the files yourself. For so choose a target path.</source>
        <translation>If you have security problem, you can choose to publish locally and then upload the files yourself. For so choose a target path.</translation>
    </message>
    <message>
        <source>Publish Locally</source>
        <translation>Publish locally</translation>
    </message>
    <message>
        <source>Choose a path to put your web site</source>
        <translation>Choose a path to put your web site</translation>
    </message>
    <message>
        <source>Please correct the path and retry.</source>
        <translation>Please correct the path and retry.</translation>
    </message>
    <message>
        <source>This path is not valid</source>
        <translation>This path is not valid. Choose a folder that exists and can be written to.</translation>
    </message>
    <message>
        <source>Please choose another one and retry.</source>
        <translation>Please choose another one and retry.</translation>
    </message>
</context>
<context>
    <name>FtpCommander</name>
    <message>
        <source>Can't connect to %1:%2.
%3</source>
        <translation>Pavoline could not connect to %1:%2.
%3
Check the server&apos;s address and port and the connection to the Internet, then try again.</translation>
    </message>
    <message>
        <source>Can't open: </source>
        <translation>Cannot open: </translation>
    </message>
    <message>
        <source>Can't read: %1</source>
        <translation>Cannot read: %1. Publish again: Pavoline builds the file again.</translation>
    </message>
    <message>
        <source>Login or Password incorrect.</source>
        <translation>The server refused the user name or the password: correct them in the publishing account's settings.</translation>
    </message>
    <message>
        <source>Operation timeout</source>
        <translation>The operation timed out. Check the connection to the Internet, then try again.</translation>
    </message>
    <message>
        <source>Operation aborted by user</source>
        <translation>Operation aborted by user</translation>
    </message>
    <message>
        <source>The server's listing is larger than %1 bytes.</source>
        <translation>The server's listing is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>The server %1 is unknown.
%2</source>
        <translation>The server %1 is unknown.
%2
Check the server's address in the publishing account's settings (File, Modify publishing information) and the connection to the Internet.</translation>
    </message>
    <message>
        <source>Invalid server address: %1</source>
        <translation>Invalid server address: %1. Correct it in the publishing account's settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>The server's login folder is unusable: "%1"</source>
        <translation>The server's login folder is unusable: "%1"</translation>
    </message>
    <message>
        <source>Unsafe remote path refused: "%1"</source>
        <translation>Unsafe remote path refused: "%1". Correct the folder in the publishing account's settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>Not a file name: "%1"</source>
        <translation>Not a file name: "%1"</translation>
    </message>
    <message>
        <source>The server ended the session. Try again in a few minutes; if it happens again, ask your host how many connections and how long a session the server allows.</source>
        <translation>The server ended the session. Try again in a few minutes; if it happens again, ask your host how many connections and how long a session the server allows.</translation>
    </message>
    <message>
        <source>The server closed the connection.</source>
        <translation>The server closed the connection.</translation>
    </message>
    <message>
        <source>Check the connection to the Internet, then try again. If it happens again, ask your host whether the server limits connections.</source>
        <translation>Check the connection to the Internet, then try again. If it happens again, ask your host whether the server limits connections.</translation>
    </message>
    <message>
        <source>The server does not list names.</source>
        <translation>The server does not list names. Ask your host to allow listings, or publish to another server.</translation>
    </message>
    <message>
        <source>The server's listing holds more than %1 entries.</source>
        <translation>The server's listing holds more than %1 entries.</translation>
    </message>
</context>
<context>
    <name>Publisher</name>
    <message>
        <source>%1 of the profile %2, published by Pavoline&apos;s process %3 on %4</source>
        <translation>%1 of the profile %2, published by Pavoline&apos;s process %3 on %4</translation>
    </message>
    <message>
        <source>a publication that has only just begun</source>
        <translation>a publication that has only just begun</translation>
    </message>
    <message>
        <source>Another publication is sending a site to the same place: %1. Only one publication at a time runs on a server account or a folder, so nothing was built or sent, and nothing was recorded.
Wait until that publication has ended, then publish again.</source>
        <translation>Another publication is sending a site to the same place: %1. Only one publication at a time runs on a server account or a folder, so nothing was built or sent, and nothing was recorded.
Wait until that publication has ended, then publish again.</translation>
    </message>
    <message>
        <source>The disk of the publication folder could not keep the files just written (%1), and the publication stopped. They will be sent again: %2.
Check the disk (its connection, its free room), then publish again.</source>
        <translation>The disk of the publication folder could not keep the files just written (%1), and the publication stopped. They will be sent again: %2.
Check the disk (its connection, its free room), then publish again.</translation>
    </message>
    <message>
        <source>The site was published, but the disk refused to record that its target was checked (%1: %2). Make room on the disk that holds your sites (or make it writable again): until then each publication checks the whole target first.</source>
        <translation>The site was published, but the disk refused to record that its target was checked (%1: %2). Make room on the disk that holds your sites (or make it writable again): until then each publication checks the whole target first.</translation>
    </message>
    <message>
        <source>Pavoline could not reach the publication server, so nothing was built or sent:
%1
Check the connection to the Internet, and the server&apos;s address and port in the publishing account&apos;s settings (File, Modify publishing information), then publish again.</source>
        <translation>Pavoline could not reach the publication server, so nothing was built or sent:
%1
Check the connection to the Internet, and the server&apos;s address and port in the publishing account&apos;s settings (File, Modify publishing information), then publish again.</translation>
    </message>
    <message>
        <source>The site&apos;s file %1 was gone from the build folder when it was to be sent. Publish again: Pavoline builds it again and sends it.</source>
        <translation>The site&apos;s file %1 was gone from the build folder when it was to be sent. Publish again: Pavoline builds it again and sends it.</translation>
    </message>
    <message>
        <source>No publication folder is set: choose the folder the site is published into in the publishing account's settings.</source>
        <translation>No publication folder is set: choose the folder the site is published into in the publishing account's settings.</translation>
    </message>
    <message>
        <source>The publication folder %1 does not exist and could not be created. Check that the disk is there and that you may write in the folder above it.</source>
        <translation>The publication folder %1 does not exist and could not be created. Check that the disk is there and that you may write in the folder above it.</translation>
    </message>
    <message>
        <source>can't open file %1 on $distant folder: %2</source>
        <translation>The file %1 cannot be opened in the publication folder: %2. Check that the folder can be read, then publish again.</translation>
    </message>
    <message>
        <source>Abort By User</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Success, Nothing To Update</source>
        <translation>Success: nothing needed updating</translation>
    </message>
    <message>
        <source>There is no possible VFS for your configuration, cancelled.</source>
        <translation>Your configuration offers no way to publish.</translation>
    </message>
    <message>
        <source>Generating website</source>
        <translation>Building the web site</translation>
    </message>
    <message>
        <source>Initializing files for publication</source>
        <translation>Initializing files for publication</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>Updating files</translation>
    </message>
    <message>
        <source>.Mac Connection Error</source>
        <translation>Could not connect to the .Mac account: check the account in the system settings, then publish again.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error: the publication stopped. The messages above say what failed and what to do.</translation>
    </message>
    <message>
        <source>Time Out</source>
        <translation>The server stopped answering: check the connection, then publish again.</translation>
    </message>
    <message>
        <source>Can't save the publication state %1: %2</source>
        <translation>The record of this publication (%1) could not be saved: %2. Make room on the disk that holds your sites (or make it writable again), then publish again; until then a publication sends every file again.</translation>
    </message>
    <message>
        <source>Error when publishing</source>
        <translation>The publication stopped before its end. The details below say why; publish again once it is mended.</translation>
    </message>
    <message>
        <source>These files of the site could not be written: %1</source>
        <translation>These files of the site could not be written: %1. Make room on the disk that holds your sites and check that the site's folder can be written, then publish again.</translation>
    </message>
    <message>
        <source>Element name refused: %1</source>
        <translation>Element name refused: %1. Rename the element in the site so that its name holds no "/" or "..", then publish again.</translation>
    </message>
    <message>
        <source>Error copying file %1</source>
        <translation>The file %1 could not be copied. Make room on the disk and check that the publication folder can be written, then publish again.</translation>
    </message>
    <message>
        <source>The publication folder %1 and the site's folder %2 overlap: the site is never published into its own folders. Choose another publication folder.</source>
        <translation>The publication folder %1 and the site's folder %2 overlap: the site is never published into its own folders. Choose another publication folder.</translation>
    </message>
    <message>
        <source>The publication folder already holds files that Pavoline did not publish there for this site: your own, or another site's. Replace them with this site's files?</source>
        <translation>The publication folder already holds files that Pavoline did not publish there for this site: your own, or another site's. Replace them with this site's files?</translation>
    </message>
    <message>
        <source>Nothing was published: the publication folder holds files that Pavoline did not publish there for this site, and they were kept (%1).</source>
        <translation>Nothing was published: the publication folder holds files that Pavoline did not publish there for this site, and they were kept (%1). Move them out of the folder, or choose another publication folder, then publish again.</translation>
    </message>
    <message>
        <source>Confirmation requested...</source>
        <translation>Confirmation requested...</translation>
    </message>
    <message>
        <source>The server holds %1 with %2 bytes instead of %3: it will be sent again.</source>
        <translation>The server holds %1 with %2 bytes instead of %3: it will be sent again.</translation>
    </message>
    <message>
        <source>The server does not hold %1 after receiving it: it will be sent again.</source>
        <translation>The server does not hold %1 after receiving it: it will be sent again.</translation>
    </message>
    <message>
        <source>The server tells no size of the files it receives: its confirmation of each file is taken.</source>
        <translation>The server tells no size of the files it receives: its confirmation of each file is taken.</translation>
    </message>
    <message>
        <source>The server does not hold %1 after receiving it: it will be sent again. Some hosts do not keep files whose name begins with a dot; ask yours whether it accepts this one.</source>
        <translation>The server does not hold %1 after receiving it: it will be sent again. Some hosts do not keep files whose name begins with a dot; ask yours whether it accepts this one.</translation>
    </message>
    <message>
        <source>The server does not show whether the file is still there, so Pavoline cannot know when it is gone and tries to remove it again at every publication. Remove it with your host's file manager if it is still online, and ask your host for a server whose listings show every file.</source>
        <translation>The server does not show whether the file is still there, so Pavoline cannot know when it is gone and tries to remove it again at every publication. Remove it with your host's file manager if it is still online, and ask your host for a server whose listings show every file.</translation>
    </message>
    <message>
        <source>Files Pavoline published that the site no longer has are removed: %1</source>
        <translation>Files Pavoline published that the site no longer has are removed: %1</translation>
    </message>
    <message>
        <source>The publication folder holds pages that another site made with Pavoline (or an earlier version of it) published there, and that this site does not have. Remove them?</source>
        <translation>The publication folder holds pages that another site made with Pavoline (or an earlier version of it) published there, and that this site does not have. Remove them?</translation>
    </message>
    <message>
        <source>Pages of another site were kept: %1</source>
        <translation>Pages of another site were kept: %1</translation>
    </message>
    <message>
        <source>The disk of the publication folder could not keep the files just written, and the publication stopped: %1
They will be sent again (%2). Check the disk, then publish again.</source>
        <translation>The disk of the publication folder could not keep the files just written, and the publication stopped: %1
They will be sent again (%2). Check the disk, then publish again.</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>The connection to the server was lost. Check the connection to the Internet, then publish again.</translation>
    </message>
    <message numerus="yes">
        <source>%n files sent could not be checked on the server and will be sent again: %1</source>
        <translation>
            <numerusform>%n file sent could not be checked on the server and will be sent again: %1</numerusform>
            <numerusform>%n files sent could not be checked on the server and will be sent again: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message>
        <source>Error removing file %1</source>
        <translation>The file %1 could not be removed from the server. Check that the publishing account may remove files, then publish again.</translation>
    </message>
    <message>
        <source>The server does not tell whether the publication folder already holds files where the site's files go. Files there that Pavoline did not publish would be replaced. Replace them with the site's files?</source>
        <translation>The server does not tell whether the publication folder already holds files where the site's files go. Files there that Pavoline did not publish would be replaced. Replace them with the site's files?</translation>
    </message>
    <message>
        <source>Nothing was published: the server does not tell whether the publication folder holds files where the site's files go, and none was replaced (%1).</source>
        <translation>Nothing was published: the server does not tell whether the publication folder holds files where the site&apos;s files go, and none was replaced (%1). Publish again and let the site&apos;s files replace them, or choose another folder in the publishing account&apos;s settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>The site&apos;s private folder could not be renamed on the server (%1): its files are sent to the new folder, and what the server&apos;s scripts keep in the old one is moved by them.</source>
        <translation>The site&apos;s private folder could not be renamed on the server (%1): its files are sent to the new folder, and what the server&apos;s scripts keep in the old one is moved by them.</translation>
    </message>
    <message>
        <source>The site&apos;s private folder was renamed on the server, with what the server keeps in it.</source>
        <translation>The site&apos;s private folder was renamed on the server, with what the server keeps in it.</translation>
    </message>
</context>
<context>
    <name>VFSFTP</name>
    <message>
        <source>An error occur while checking resource exists: %1.
%2</source>
        <translation>An error occurred while looking for %1 on the server.
%2
Check the connection and the publishing account's settings, then publish again.</translation>
    </message>
    <message>
        <source>An error occur while getting data file %1.
</source>
        <translation>An error occurred while reading the file %1 from the server. Check the connection, then try again.
</translation>
    </message>
    <message>
        <source>An error occur while listing: %1.
%2</source>
        <translation>The server's list of %1 could not be read.
%2
Check the connection and the publishing account's folder, then publish again.</translation>
    </message>
    <message>
        <source>An error occur while putting data to %1.
%2</source>
        <translation>%1 could not be written on the server.
%2
Check that the account may write there and that it has room left, then publish again.</translation>
    </message>
    <message>
        <source>An error occur while putting file %1.
%2</source>
        <translation>The file %1 could not be sent.
%2
Check that the account may write there and that it has room left, then publish again: the files already sent are not sent twice.</translation>
    </message>
    <message>
        <source>An error occur while removing resource %1.
%2</source>
        <translation>%1 could not be removed from the server.
%2
Check that the account may remove files, then publish again.</translation>
    </message>
    <message>
        <source>Resource is empty</source>
        <translation>No file or folder was named: nothing was done.</translation>
    </message>
    <message>
        <source>The folder holds more than %1 entries: nothing was removed.</source>
        <translation>The folder holds more than %1 entries: nothing was removed.</translation>
    </message>
    <message>
        <source>The server's listing of %1 names %2 a second time: nothing was removed.</source>
        <translation>The server's listing of %1 names %2 a second time: nothing was removed.</translation>
    </message>
    <message>
        <source>The folder goes more than %1 levels deep (%2): nothing was removed.</source>
        <translation>The folder goes more than %1 levels deep (%2): nothing was removed.</translation>
    </message>
    <message>
        <source>The server does not tell whether %1 exists: nothing was replaced. Ask your host for a server that answers SIZE, MDTM or NLST.</source>
        <translation>The server does not tell whether %1 exists: nothing was replaced. Ask your host for a server that answers SIZE, MDTM or NLST.</translation>
    </message>
    <message>
        <source>%2 was not renamed: the server already holds %1.</source>
        <translation>%2 was not renamed: the server already holds %1.</translation>
    </message>
    <message>
        <source>%1 could not be renamed to %2 on the server.
%3</source>
        <translation>%1 could not be renamed to %2 on the server.
%3</translation>
    </message>
</context>
<context>
    <name>AsyncVFS</name>
    <message>
        <source>No file system for this account.</source>
        <translation>No file system for this account.</translation>
    </message>
</context>
<context>
    <name>FtpListingParser</name>
    <message>
        <source>The server's listing holds more than %1 entries.</source>
        <translation>The server's listing holds more than %1 entries.</translation>
    </message>
</context>
<context>
    <name>ProjectGeneration</name>
    <message>
        <source>The shop cannot take orders yet: give an e-mail address for order notifications in the shop options</source>
        <translation>The shop cannot take orders yet: give an e-mail address for order notifications in the shop options</translation>
    </message>
    <message>
        <source>This site uses server scripts (PHP): its forms, shop orders or blog comments work only on a host that runs PHP</source>
        <translation>This site uses server scripts (PHP): its forms, shop orders or blog comments work only on a host that runs PHP.</translation>
    </message>
    <message>
        <source>error building %1</source>
        <translation>%1 could not be built. Make room on the disk and check that the site's folder can be written, then build again.</translation>
    </message>
    <message>
        <source>%1: not translated into %2, published in %3</source>
        <translation>%1: not translated into %2, published in %3. Type its text in %2, or copy the texts of %3 with Edit, Copy the texts of another language.</translation>
    </message>
    <message>
        <source>%1: the %2 text &quot;%3&quot; is still the model's, though another language's was replaced</source>
        <translation>%1: the %2 text &quot;%3&quot; is still the model's, though another language's was replaced. Type your text in %2, or copy it from the other language with Edit, Copy the texts of another language.</translation>
    </message>
    <message>
        <source>%1: the %2 text is still the model's, though another language's was replaced</source>
        <translation>%1: the %2 text is still the model's, though another language's was replaced. Type your text in %2, or copy it from the other language with Edit, Copy the texts of another language.</translation>
    </message>
    <message>
        <source>The site's title</source>
        <translation>The site's title</translation>
    </message>
    <message>
        <source>The site has no default page title: pages without a title of their own are published with the site's name, "%1", as their title (Site properties)</source>
        <translation>The site has no default page title: pages without a title of their own are published with the site's name, "%1", as their title. Give the site its title in Site properties.</translation>
    </message>
    <message>
        <source>%1, page title</source>
        <translation>%1, page title</translation>
    </message>
    <message>
        <source>%1, page description</source>
        <translation>%1, page description</translation>
    </message>
    <message>
        <source>%1, page keywords</source>
        <translation>%1, page keywords</translation>
    </message>
    <message>
        <source>%1, menu entry &quot;%2&quot;</source>
        <translation>%1, menu entry &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1, caption of picture %2</source>
        <translation>%1, caption of picture %2</translation>
    </message>
    <message>
        <source>%1, tooltip of picture %2</source>
        <translation>%1, tooltip of picture %2</translation>
    </message>
</context>
<context>
    <name>VirtualFileSystem</name>
    <message>
        <source>Error</source>
        <translation>The server refused the operation: check the publishing account settings and try again.</translation>
    </message>
    <message>
        <source>Invalid Account</source>
        <translation>The publishing account is not valid: check its settings in the site's publishing settings.</translation>
    </message>
    <message>
        <source>Bad Credentials</source>
        <translation>The server refused the user name or the password: correct them in the publishing account&apos;s settings (File, Modify publishing information).</translation>
    </message>
    <message>
        <source>Folder removal is not available here</source>
        <translation>Folders cannot be removed through this kind of publishing account: remove the folder with your host&apos;s file manager.</translation>
    </message>
    <message>
        <source>Folders cannot be renamed through this kind of publishing account.</source>
        <translation>Folders cannot be renamed through this kind of publishing account.</translation>
    </message>
</context>
</TS>
