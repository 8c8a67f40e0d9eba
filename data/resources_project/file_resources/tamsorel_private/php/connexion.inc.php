<?php
// Private settings shared by the site's server scripts (the blog script, the
// forms' mail scripts and the shop's order script). The build writes the
// site's private identifier in place of its marker each time it copies this
// file; the publication fills the database settings and the mail function
// when it sends it.
// What protects this folder: its name, "tamsorel_private_" followed by a
// digest of the site's private identifier, which appears in no page and so
// cannot be guessed; the scripts find it on the server by themselves. Where
// the server reads ".htaccess" (Apache, when the profile sends it), its
// access-control file also refuses every request. A server that lists
// folders would show the name: keep directory listing off for the site.

// Identifier that the editor's comments manager sends to delete comments.
$reserved_sql_special_identifier="$TAMSOREL-SPECIAL_IDENTIFIER";
if (!defined('PV_SITE_IDENTIFIER')) {
    define('PV_SITE_IDENTIFIER', $reserved_sql_special_identifier);
}

// Database of the hosting account; a host of "@not_set" means none is
// configured and the scripts keep their data in SQLite files of this folder.
// The publication escapes each value for its single-quoted literal.
$reserved_sql_host='$TAMSOREL-SQL-HOST';
$reserved_sql_database='$TAMSOREL-SQL-DATABASE';
$reserved_sql_login='$TAMSOREL-SQL-LOGIN';
$reserved_sql_password='$TAMSOREL-SQL-PWD';
$reserved_sql_can_create_database='$TAMSOREL-SQL-CAN_CREATE_DATABASE';
$pv_sql_host = $reserved_sql_host;
$pv_sql_database = $reserved_sql_database;
$pv_sql_login = $reserved_sql_login;
$pv_sql_password = $reserved_sql_password;
$pv_sql_can_create_database = $reserved_sql_can_create_database;

// What every script does with a text that came from outside (a visitor's
// post, a value of the site's settings) before it keeps, shows or mails it,
// so that no control character (a NUL makes PHP's mail() throw, a line end
// adds a mail header) reaches a function that fails on it: text that is not
// UTF-8 counts as empty, line ends become LF, a one-line text loses its line
// ends and tabs to spaces, and every other control character goes.
if (!function_exists('pv_clean_text')) {
    function pv_clean_text($value, $multiline = false)
    {
        if (!is_string($value) || preg_match('//u', $value) !== 1) {
            return '';
        }
        $value = str_replace(array("\r\n", "\r"), "\n", $value);
        if (!$multiline) {
            $value = str_replace(array("\n", "\t"), ' ', $value);
        }
        return preg_replace('/[\x{0}-\x{8}\x{B}-\x{1F}\x{7F}-\x{9F}\x{2028}\x{2029}]/u', '', $value);
    }
}

// PHP's mail() with its failures, thrown ones included, as false.
if (!function_exists('pv_send_mail')) {
    function pv_send_mail($to, $title, $content, $headers, $parameters = null)
    {
        try {
            return $parameters === null ? @mail($to, $title, $content, $headers)
                : @mail($to, $title, $content, $headers, $parameters);
        } catch (Throwable $e) {
            return false;
        }
    }
}

// The mailbox an address is delivered to, for counting what is sent to it:
// mail hosts ignore the case of the domain and in practice of the local
// part, quotes around a plain local part, a "+tag", and for some hosts the
// dots of the local part. Variants of one address give one key.
if (!function_exists('pv_mail_key')) {
    function pv_mail_key($address)
    {
        $address = strtolower(trim(pv_clean_text($address)));
        $at = strrpos($address, '@');
        if ($at === false) {
            return $address;
        }
        $local = substr($address, 0, $at);
        $domain = rtrim(substr($address, $at + 1), '.');
        if (strlen($local) >= 2 && $local[0] === '"' && substr($local, -1) === '"') {
            $local = stripslashes(substr($local, 1, -1));
        }
        $plus = strpos($local, '+');
        if ($plus !== false) {
            $local = substr($local, 0, $plus);
        }
        if ($domain === 'googlemail.com') {
            $domain = 'gmail.com';
        }
        if ($domain === 'gmail.com') {
            $local = str_replace('.', '', $local);
        }
        return $local . '@' . $domain;
    }
}

// What a published script keeps from visitors (a form's recipients, the
// shop's promotion codes) is written by the build into this folder, under
// the script's own name: "<script>.values.php" returns an array of them. A
// host without PHP serves the script as text, never this folder's files.
if (!function_exists('pv_script_values')) {
    function pv_script_values($script)
    {
        $name = basename((string)$script, '.php');
        if ($name === '' || !preg_match('/^[\p{L}\p{N}_.-]+$/u', $name) || strpos($name, '..') !== false) {
            return array();
        }
        $file = __DIR__ . '/' . $name . '.values.php';
        if (!is_file($file)) {
            return array();
        }
        $values = include $file;
        return is_array($values) ? $values : array();
    }
}

// The site's mail function "is_pv_mail", written here by the publication.
// It is kept as text until then, so that this file stays valid PHP.
$pv_mail_function_source = <<<'PV_MAIL_FUNCTION'
$PV-PHP-MAIL-FUNCTION
PV_MAIL_FUNCTION;
if (!function_exists('is_pv_mail') && strpos($pv_mail_function_source, 'function is_pv_mail') !== false) {
    eval($pv_mail_function_source);
}
unset($pv_mail_function_source);
if (function_exists('is_pv_mail') && !function_exists('qv_pv_mail')) {
    function qv_pv_mail($sender, $to, $title, $content)
    {
        return is_pv_mail($sender, $to, $title, $content);
    }
}

// Whether one more request of a kind may go on for a key (a client's
// address, a mail recipient): at most $max in any $seconds. The times are
// kept in small files of this folder, one per kind and key digest, each
// changed under a lock; a folder that cannot be written lets nothing
// through, so a flood is never let in because the count could not be kept.
// No script counts over more than a day: a file untouched for a day counts
// nothing any more and goes, at most one sweep an hour, so that a flood from
// many addresses leaves no files behind for ever.
if (!defined('PV_LIMITS_KEPT_SECONDS')) {
    define('PV_LIMITS_KEPT_SECONDS', 86400);
}
if (!function_exists('pv_limits_sweep')) {
    function pv_limits_sweep($dir)
    {
        $mark = $dir . '/.swept';
        $last = @filemtime($mark);
        $now = time();
        if ($last !== false && $last > $now - 3600) {
            return;
        }
        @touch($mark);
        $names = @scandir($dir);
        foreach (is_array($names) ? $names : array() as $name) {
            if ($name[0] === '.' || !preg_match('/^[a-z_]+_[0-9a-f]{64}$/', $name)) {
                continue;
            }
            $time = @filemtime($dir . '/' . $name);
            if ($time !== false && $time < $now - PV_LIMITS_KEPT_SECONDS) {
                @unlink($dir . '/' . $name);
            }
        }
    }
}
if (!function_exists('pv_allow')) {
    function pv_allow($kind, $key, $max, $seconds)
    {
        $dir = __DIR__ . '/pv_limits';
        if (!is_dir($dir) && !@mkdir($dir, 0700) && !is_dir($dir)) {
            return false;
        }
        pv_limits_sweep($dir);
        $file = $dir . '/' . preg_replace('/[^a-z_]/', '', $kind) . '_' . hash('sha256', PV_SITE_IDENTIFIER . "\n" . $key);
        $handle = @fopen($file, 'c+');
        if ($handle === false) {
            return false;
        }
        $allowed = false;
        if (flock($handle, LOCK_EX)) {
            $now = time();
            $kept = array();
            foreach (explode(' ', trim((string)stream_get_contents($handle))) as $t) {
                if (ctype_digit($t) && (int)$t > $now - $seconds) {
                    $kept[] = (int)$t;
                }
            }
            $allowed = count($kept) < $max;
            if ($allowed) {
                $kept[] = $now;
            }
            ftruncate($handle, 0);
            rewind($handle);
            fwrite($handle, implode(' ', array_slice($kept, -$max)));
            fflush($handle);
            flock($handle, LOCK_UN);
        }
        fclose($handle);
        return $allowed;
    }
}

// The address of the client of this request, for the limits above.
if (!function_exists('pv_client_key')) {
    function pv_client_key()
    {
        return isset($_SERVER['REMOTE_ADDR']) && is_string($_SERVER['REMOTE_ADDR']) ? $_SERVER['REMOTE_ADDR'] : '';
    }
}

// True when the markers above were filled in for this site.
function pv_private_setting_is_set($value)
{
    return is_string($value) && $value !== '' && strpos($value, 'TAMSOREL') === false
        && strpos($value, '@not_set') === false;
}
?>
