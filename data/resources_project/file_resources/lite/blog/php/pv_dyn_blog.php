<?php
// Blog comments of the site: visitors read and add comments (pv_blog.js),
// the editor's comments manager lists and deletes them. Every answer is an
// "is_blogslike" XML document:
//   <is_blogslike><comments><comment><id_article val=".."/><key_site val=".."/>
//   <id_comment val=".."/><comment val=".."/><created val="YYYY-MM-DDTHH:MM:SS"/>
//   <author val=".."/><url val=".."/></comment>...</comments>
//   <result_operation val="1"/><error val=""/></is_blogslike>
// A listing is one page of comments, newest first, and says how many there
// are in all: <total val=".."/>.
// Requests:
//   GET  ?action=get_comments&list_id=BLOG&[page=0]&[per_page=50]
//   GET  ?action=get_comments&id=PRIVATE_IDENTIFIER&[page=0]&[per_page=50]
//   POST ?action=delete_comment  (id_comment=4,17,23, id=PRIVATE_IDENTIFIER)
//   POST ?action=add_comment  (id_article, author, url, comment)
// What changes the comments is taken from a POST only: a GET (a link, an
// image of another site, a crawler) changes nothing.
// A visitor reads one blog, whose id the page gives; only the site's owner
// (the editor's comments manager, with the private identifier) lists every
// blog: a blog on a password-protected page has an id no visitor can guess,
// which only the opened page holds, and no answer may name it to others.
// Comments go only to a blog the build declared (in the private folder), a
// few per client in a while and a bounded number per blog in an hour, each
// of bounded size. A blog keeps its newest comments up to a number: a new
// comment beyond it takes the place of the oldest, so that no flood closes
// the blog for everyone, and the hourly bound gives the owner days to see
// a flood in the comments manager before it reaches older comments.
// The database is the hosting account's MySQL when the site's private
// settings name one, else an SQLite file in the private folder. Only
// prepared statements reach it, and no request names a file.

error_reporting(E_ALL);
ini_set('display_errors', '0');

define('PV_BLOG_MAX_ARTICLE', 100);
define('PV_BLOG_MAX_AUTHOR', 100);
define('PV_BLOG_MAX_URL', 200);
define('PV_BLOG_MAX_COMMENT', 4000);
define('PV_BLOG_PAGE', 50);
define('PV_BLOG_MAX_PAGE', 200);
define('PV_BLOG_MAX_POST', 16384);
define('PV_BLOG_CLIENT_POSTS', 5);
define('PV_BLOG_CLIENT_SECONDS', 600);
define('PV_BLOG_MAX_DELETED', 200);
define('PV_BLOG_MAX_PER_BLOG', 10000);
define('PV_BLOG_BLOG_POSTS', 100);
define('PV_BLOG_BLOG_SECONDS', 3600);

// The site's private folder: "tamsorel_private_" and a digest of the site's
// private identifier, which cannot be guessed ("tamsorel_private" on sites
// published before). Its settings file names it; of several, the newest.
function pv_blog_private_folder()
{
    $found = glob(__DIR__ . '/tamsorel_private*/connexion.inc.php', GLOB_NOSORT);
    $best = '';
    $newest = -1;
    foreach (is_array($found) ? $found : array() as $file) {
        $time = @filemtime($file);
        if ($time !== false && $time > $newest) {
            $newest = $time;
            $best = dirname($file);
        }
    }
    return $best;
}

$pv_private_folder = pv_blog_private_folder();
if ($pv_private_folder !== '') {
    include $pv_private_folder . '/connexion.inc.php';
}

function pv_blog_text($value)
{
    return htmlspecialchars((string)$value, ENT_QUOTES | ENT_XML1 | ENT_SUBSTITUTE, 'UTF-8');
}

// An attribute value that keeps its line breaks when it is read back.
function pv_blog_attribute($value)
{
    return str_replace(array("\r", "\n", "\t"), array('&#13;', '&#10;', '&#9;'), pv_blog_text($value));
}

function pv_blog_reply($ok, $error, $comments = array(), $total = null)
{
    header('Content-Type: text/xml; charset=UTF-8');
    header('X-Content-Type-Options: nosniff');
    header('Cache-Control: no-store');
    $out = '<?xml version="1.0" encoding="UTF-8"?>' . "\n<is_blogslike>\n<comments>\n";
    foreach ($comments as $row) {
        $out .= '<comment>';
        foreach (array('id_article', 'key_site', 'id_comment', 'comment', 'created', 'author', 'url') as $key) {
            $out .= '<' . $key . ' val="' . pv_blog_attribute(isset($row[$key]) ? $row[$key] : '') . '"/>';
        }
        $out .= "</comment>\n";
    }
    $out .= "</comments>\n";
    if ($total !== null) {
        $out .= '<total val="' . (int)$total . '"/>' . "\n";
    }
    $out .= '<result_operation val="' . ($ok ? '1' : '0') . '"/>' . "\n"
        . '<error val="' . pv_blog_attribute($error) . '"/>' . "\n</is_blogslike>\n";
    echo $out;
    exit;
}

// A request value as text, cleaned as every script of the site cleans what
// it is sent (pv_clean_text of the private settings): arrays and other
// shapes count as empty; the value is cut to the given number of characters
// (with PCRE: not every hosting has mbstring).
function pv_blog_param($source, $name, $max, $lines = false)
{
    if (!isset($source[$name])) {
        return '';
    }
    $value = trim(pv_clean_text($source[$name], $lines));
    return preg_match('/^.{0,' . (int)$max . '}/us', $value, $cut) === 1 ? $cut[0] : '';
}

// The database's name follows from the site's secret, so that knowing the
// private folder's name is not enough to fetch it from a server that serves
// the files it does not run (PHP's own server, nginx without the rules of
// ".htaccess").
function pv_blog_database_name()
{
    $secret = defined('PV_SITE_IDENTIFIER') ? (string)PV_SITE_IDENTIFIER : '';
    return 'pv_blog_comments_' . substr(hash('sha256', "Pavoline comments\n" . $secret), 0, 32) . '.sqlite';
}

// The comments kept before are taken over once: a database of this folder
// under an earlier name (a fixed one, or one of an earlier identifier when
// the folder was renamed with the site's), else the newest in another
// private folder of the site (the folder of an earlier identifier, or
// "tamsorel_private" of the sites published first).
function pv_blog_take_earlier_database($file)
{
    global $pv_private_folder;
    $places = array(glob($pv_private_folder . '/pv_blog_comments*.sqlite', GLOB_NOSORT),
        glob(__DIR__ . '/tamsorel_private*/pv_blog_comments*.sqlite', GLOB_NOSORT));
    foreach ($places as $found) {
        $best = '';
        $newest = -1;
        foreach (is_array($found) ? $found : array() as $candidate) {
            $time = @filemtime($candidate);
            if ($candidate !== $file && $time !== false && $time > $newest) {
                $newest = $time;
                $best = $candidate;
            }
        }
        if ($best !== '') {
            @rename($best, $file);
            return;
        }
    }
}

function pv_blog_database()
{
    global $pv_sql_host, $pv_sql_database, $pv_sql_login, $pv_sql_password;
    $options = array(PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::ATTR_EMULATE_PREPARES => false);
    if (function_exists('pv_private_setting_is_set') && pv_private_setting_is_set($pv_sql_host)
        && pv_private_setting_is_set($pv_sql_database)) {
        $db = new PDO('mysql:host=' . $pv_sql_host . ';dbname=' . $pv_sql_database . ';charset=utf8mb4',
            (string)$pv_sql_login, (string)$pv_sql_password, $options);
        $db->exec('CREATE TABLE IF NOT EXISTS pv_blog_comments ('
            . 'id_comment BIGINT UNSIGNED NOT NULL AUTO_INCREMENT PRIMARY KEY, '
            . 'id_article VARCHAR(100) NOT NULL, key_site VARCHAR(200) NOT NULL, '
            . 'author VARCHAR(100) NOT NULL, url VARCHAR(200) NOT NULL, comment TEXT NOT NULL, '
            . 'created VARCHAR(19) NOT NULL, INDEX (id_article)) CHARACTER SET utf8mb4');
        return $db;
    }
    // Never a folder of a name anyone could guess: without the site's
    // private folder there is no database.
    global $pv_private_folder;
    if ($pv_private_folder === '') {
        return null;
    }
    $file = $pv_private_folder . '/' . pv_blog_database_name();
    if (!is_file($file)) {
        pv_blog_take_earlier_database($file);
    }
    $db = new PDO('sqlite:' . $file, null, null, $options);
    $db->exec('CREATE TABLE IF NOT EXISTS pv_blog_comments ('
        . 'id_comment INTEGER PRIMARY KEY AUTOINCREMENT, id_article TEXT NOT NULL, key_site TEXT NOT NULL, '
        . 'author TEXT NOT NULL, url TEXT NOT NULL, comment TEXT NOT NULL, created TEXT NOT NULL)');
    $db->exec('CREATE INDEX IF NOT EXISTS pv_blog_article ON pv_blog_comments (id_article)');
    return $db;
}

function pv_blog_key_site()
{
    $host = isset($_SERVER['HTTP_HOST']) && is_string($_SERVER['HTTP_HOST']) ? $_SERVER['HTTP_HOST'] : '';
    return substr(preg_replace('/[^A-Za-z0-9.:-]/', '', $host), 0, 200);
}

// A whole number of the request within [$min, $max]; $default when absent
// or not a number.
function pv_blog_number($name, $default, $min, $max)
{
    $text = pv_blog_param($_GET, $name, 9);
    if (!preg_match('/^[0-9]{1,9}$/', $text)) {
        return $default;
    }
    return max($min, min($max, (int)$text));
}

// Whether the request carries the site's private identifier (the owner's),
// in the query or, for what changes the comments, in the posted form.
function pv_blog_owner($source = null)
{
    global $reserved_sql_special_identifier;
    $known = isset($reserved_sql_special_identifier) && is_string($reserved_sql_special_identifier)
        ? strtolower($reserved_sql_special_identifier) : '';
    $given = strtolower(pv_blog_param($source === null ? $_GET : $source, 'id', 200));
    // An identifier the build never filled in protects nothing.
    return strlen($known) >= 8 && preg_match('/^\w+$/', $known) && strpos($known, 'tamsorel') === false
        && hash_equals($known, $given);
}

function pv_blog_get($db)
{
    $blog = pv_blog_param($_GET, 'list_id', PV_BLOG_MAX_ARTICLE);
    if ($blog === '' && !pv_blog_owner()) {
        pv_blog_reply(false, 'operation not allowed');
    }
    // A visitor reads only a blog the build declared: the comments of a blog
    // whose page was protected since keep their public id until the opened
    // page asks for them under its own, and no one else reads them meanwhile.
    if ($blog !== '' && !pv_blog_known($blog) && !pv_blog_owner()) {
        pv_blog_reply(false, 'unknown blog');
    }
    if ($blog !== '') {
        pv_blog_adopt($db, $blog);
    }
    $where = $blog !== '' ? ' WHERE id_article = :blog' : '';
    $count = $db->prepare('SELECT COUNT(*) FROM pv_blog_comments' . $where);
    if ($blog !== '') {
        $count->bindValue(':blog', $blog, PDO::PARAM_STR);
    }
    $count->execute();
    $total = (int)$count->fetchColumn();
    $perPage = pv_blog_number('per_page', PV_BLOG_PAGE, 1, PV_BLOG_MAX_PAGE);
    $page = pv_blog_number('page', 0, 0, 1000000);
    $query = $db->prepare('SELECT id_comment, id_article, key_site, author, url, comment, created FROM pv_blog_comments'
        . $where . ' ORDER BY id_comment DESC LIMIT ' . $perPage . ' OFFSET ' . ($page * $perPage));
    if ($blog !== '') {
        $query->bindValue(':blog', $blog, PDO::PARAM_STR);
    }
    $query->execute();
    pv_blog_reply(true, '', $query->fetchAll(PDO::FETCH_ASSOC), $total);
}

// Whether the site has a blog of that id: the build leaves one small file
// per blog in the private folder, named from a digest of the id, so that a
// blog on a sealed page, whose text no server can read, takes comments too.
function pv_blog_marker($article)
{
    global $pv_private_folder;
    return $pv_private_folder . '/pv_blog_' . hash('sha256', $article) . '.txt';
}

function pv_blog_known($article)
{
    global $pv_private_folder;
    return $pv_private_folder !== '' && is_file(pv_blog_marker($article));
}

// A blog whose page was protected or unprotected since it took comments
// has another id; its declaration names the one it had ("from <id>"), and
// the comments of that id, now declared by no page, become this blog's.
function pv_blog_adopt($db, $article)
{
    if (!pv_blog_known($article)) {
        return;
    }
    $lines = @file(pv_blog_marker($article), FILE_IGNORE_NEW_LINES);
    foreach (is_array($lines) ? $lines : array() as $line) {
        if (strncmp($line, 'from ', 5) !== 0) {
            continue;
        }
        $former = substr($line, 5);
        if ($former === '' || $former === $article || strlen($former) > PV_BLOG_MAX_ARTICLE || pv_blog_known($former)) {
            continue;
        }
        $move = $db->prepare('UPDATE pv_blog_comments SET id_article = :blog WHERE id_article = :former');
        $move->bindValue(':blog', $article, PDO::PARAM_STR);
        $move->bindValue(':former', $former, PDO::PARAM_STR);
        $move->execute();
    }
}

function pv_blog_add($db)
{
    if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST') {
        pv_blog_reply(false, 'comments are sent with POST');
    }
    if (isset($_SERVER['CONTENT_LENGTH']) && (int)$_SERVER['CONTENT_LENGTH'] > PV_BLOG_MAX_POST) {
        pv_blog_reply(false, 'the comment is too long');
    }
    $article = pv_blog_param($_POST, 'id_article', PV_BLOG_MAX_ARTICLE);
    $author = pv_blog_param($_POST, 'author', PV_BLOG_MAX_AUTHOR);
    $url = pv_blog_param($_POST, 'url', PV_BLOG_MAX_URL);
    $comment = pv_blog_param($_POST, 'comment', PV_BLOG_MAX_COMMENT, true);
    if ($article === '' || !preg_match('/^[\p{L}\p{N}_\-|]+$/u', $article) || !pv_blog_known($article)) {
        pv_blog_reply(false, 'unknown blog');
    }
    if ($author === '' || $comment === '') {
        pv_blog_reply(false, 'author and comment are needed');
    }
    pv_blog_adopt($db, $article);
    if ($url !== '' && !preg_match('#^https?://[^\s<>"\']+$#i', $url)) {
        $url = '';
    }
    // Counted last, so that refused posts cost the poster nothing.
    if (!function_exists('pv_allow') || !pv_allow('comment', pv_client_key(), PV_BLOG_CLIENT_POSTS, PV_BLOG_CLIENT_SECONDS)) {
        pv_blog_reply(false, 'too many comments were sent from your address; please try again later');
    }
    if (!pv_allow('blog', $article, PV_BLOG_BLOG_POSTS, PV_BLOG_BLOG_SECONDS)) {
        pv_blog_reply(false, 'this blog takes no more comments for a while; please try again later');
    }
    $count = $db->prepare('SELECT COUNT(*) FROM pv_blog_comments WHERE id_article = :blog');
    $count->bindValue(':blog', $article, PDO::PARAM_STR);
    $count->execute();
    $over = (int)$count->fetchColumn() - PV_BLOG_MAX_PER_BLOG + 1;
    if ($over > 0) {
        // Full: the oldest go, as many as make room for this one.
        $oldest = $db->prepare('SELECT id_comment FROM pv_blog_comments WHERE id_article = :blog '
            . 'ORDER BY id_comment ASC LIMIT ' . min($over, PV_BLOG_MAX_DELETED));
        $oldest->bindValue(':blog', $article, PDO::PARAM_STR);
        $oldest->execute();
        $delete = $db->prepare('DELETE FROM pv_blog_comments WHERE id_comment = :id');
        foreach ($oldest->fetchAll(PDO::FETCH_COLUMN) as $id) {
            $delete->bindValue(':id', (int)$id, PDO::PARAM_INT);
            $delete->execute();
        }
    }
    // One comment per request.
    $insert = $db->prepare('INSERT INTO pv_blog_comments (id_article, key_site, author, url, comment, created) '
        . 'VALUES (:blog, :site, :author, :url, :comment, :created)');
    $insert->bindValue(':blog', $article, PDO::PARAM_STR);
    $insert->bindValue(':site', pv_blog_key_site(), PDO::PARAM_STR);
    $insert->bindValue(':author', $author, PDO::PARAM_STR);
    $insert->bindValue(':url', $url, PDO::PARAM_STR);
    $insert->bindValue(':comment', $comment, PDO::PARAM_STR);
    $insert->bindValue(':created', gmdate('Y-m-d\TH:i:s'), PDO::PARAM_STR);
    $insert->execute();
    pv_blog_reply(true, '');
}

function pv_blog_delete($db)
{
    if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST') {
        pv_blog_reply(false, 'comments are deleted with POST');
    }
    if (!pv_blog_owner($_POST)) {
        pv_blog_reply(false, 'operation not allowed');
    }
    $list = pv_blog_param($_POST, 'id_comment', 4000);
    if (!preg_match('/^[0-9]+(,[0-9]+)*$/', $list)) {
        pv_blog_reply(false, 'no comment to delete');
    }
    $ids = array_slice(array_unique(explode(',', $list)), 0, PV_BLOG_MAX_DELETED);
    $delete = $db->prepare('DELETE FROM pv_blog_comments WHERE id_comment = :id');
    foreach ($ids as $id) {
        $delete->bindValue(':id', (int)$id, PDO::PARAM_INT);
        $delete->execute();
    }
    pv_blog_reply(true, '');
}

// Without the private settings there is neither a database nor the
// cleaning of what is sent.
if (!function_exists('pv_clean_text')) {
    pv_blog_reply(false, 'you have to configure SQL settings');
}
$action = pv_blog_param($_GET, 'action', 40);
try {
    $db = pv_blog_database();
    if ($db === null) {
        pv_blog_reply(false, 'you have to configure SQL settings');
    }
    if ($action === 'get_comments') {
        pv_blog_get($db);
    } elseif ($action === 'add_comment') {
        pv_blog_add($db);
    } elseif ($action === 'delete_comment') {
        pv_blog_delete($db);
    }
    pv_blog_reply(false, 'unknown action');
} catch (Throwable $e) {
    pv_blog_reply(false, 'database error');
}
