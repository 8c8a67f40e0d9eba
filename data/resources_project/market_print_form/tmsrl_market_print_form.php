<?php
// Order script of the site's shops. The cart dialog posts the buyer's cart
// lines (shop, folder, stamp, product, options, quantity) and form; this
// script reads the shops' published definitions and the site's settings
// itself, prices every line again by the shop's rule, mails the order to the
// seller (and a copy to the buyer when the shop says so) and shows the
// printable order with the chosen payment. Nothing the browser says about
// prices, totals or files is believed.
//
// The program puts the order form in place of its marker. The seller's
// addresses, the promotion codes, the bank script and a custom order form
// are no part of this file, which a host without PHP sends as text: the
// build keeps them in the site's private folder, read below (the form calls
// the seller's code by name).

$pv_market_paypal_account = '';
$pv_market_email_notification = '';
// The shop's promotion codes: one line per code, its key (see
// pv_market_promo_key) and its value, separated by a tab. They are in no
// other file of the site: the cart asks this script about the code typed.
$pv_market_promo_codes = '';
$pv_market_form_source = <<<'PV_MARKET_FORM_SOURCE_END'
$$TMSRL_MARKET_INCLUDE_FORM_GLOBAL
PV_MARKET_FORM_SOURCE_END;

// The variables of the order form.
$MAIN_TITLE = '';
$PREFIXE_ORDER = '';
$ID_ORDER = '';
$CARD_TITLE = '';
$LABEL_TYPE_PAYMENT = '';
$TYPE_PAYMENT = '';
$MESSAGE_CHECK = '';
$MESSAGE_WIRE = '';
$LABEL_PRINT = '';
$card_html = '';
$seller_address = '';
$bank_account_informations = '';
$MARKET_BUYER_INFO_SHIPPING = '';
$MARKET_BUYER_INFO_BILLING = '';
$pv_market_payment = '';

// ---------------------------------------------------------------------------
// Reader of the script files the program writes: object and array literals
// with names, quoted texts, numbers, true, false, null and the geometry
// values "new Rect(...)", "new Point(...)", "new Size(...)". Anything else is
// refused; a refused file is no data.

class PvMarketReadError extends Exception
{
}

function pv_js_fail($what)
{
    throw new PvMarketReadError($what);
}

function pv_js_space($s, &$i)
{
    $n = strlen($s);
    while ($i < $n && ($s[$i] === ' ' || $s[$i] === "\t" || $s[$i] === "\n" || $s[$i] === "\r")) {
        $i++;
    }
}

function pv_js_expect($s, &$i, $text)
{
    pv_js_space($s, $i);
    if (substr($s, $i, strlen($text)) !== $text) {
        pv_js_fail('expected ' . $text);
    }
    $i += strlen($text);
}

function pv_js_string($s, &$i)
{
    $quote = $s[$i];
    $i++;
    $out = '';
    $n = strlen($s);
    while ($i < $n) {
        $c = $s[$i];
        if ($c === $quote) {
            $i++;
            return $out;
        }
        if ($c === "\n" || $c === "\r") {
            pv_js_fail('line end in text');
        }
        if ($c === '\\') {
            $e = $i + 1 < $n ? $s[$i + 1] : '';
            $i += 2;
            if ($e === 'n') {
                $out .= "\n";
            } elseif ($e === 'r') {
                $out .= "\r";
            } elseif ($e === 't') {
                $out .= "\t";
            } elseif ($e === '\\' || $e === "'" || $e === '"' || $e === '/') {
                $out .= $e;
            } elseif ($e === 'u' && preg_match('/\G[0-9a-fA-F]{4}/', $s, $m, 0, $i)) {
                $code = hexdec($m[0]);
                $i += 4;
                // A surrogate pair gives one character.
                if ($code >= 0xD800 && $code <= 0xDBFF && preg_match('/\G\\\\u(d[c-f][0-9a-f]{2})/i', $s, $m2, 0, $i)) {
                    $code = 0x10000 + (($code - 0xD800) << 10) + (hexdec($m2[1]) - 0xDC00);
                    $i += 6;
                }
                $out .= ($code >= 0xD800 && $code <= 0xDFFF) ? '?' : mb_chr_pv($code);
            } else {
                pv_js_fail('unknown escape');
            }
            continue;
        }
        $out .= $c;
        $i++;
    }
    pv_js_fail('unterminated text');
}

// UTF-8 of one code point.
function mb_chr_pv($code)
{
    if ($code < 0x80) {
        return chr($code);
    }
    if ($code < 0x800) {
        return chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F));
    }
    if ($code < 0x10000) {
        return chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
    }
    return chr(0xF0 | ($code >> 18)) . chr(0x80 | (($code >> 12) & 0x3F)) . chr(0x80 | (($code >> 6) & 0x3F))
        . chr(0x80 | ($code & 0x3F));
}

function pv_js_number($s, &$i)
{
    if (!preg_match('/\G-?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?/', $s, $m, 0, $i)) {
        pv_js_fail('bad number');
    }
    $i += strlen($m[0]);
    if (isset($m[1]) || isset($m[2])) {
        return (float)$m[0];
    }
    return strlen($m[0]) < 16 ? (int)$m[0] : (float)$m[0];
}

function pv_js_value($s, &$i, $depth)
{
    if ($depth > 32) {
        pv_js_fail('too deep');
    }
    pv_js_space($s, $i);
    if ($i >= strlen($s)) {
        pv_js_fail('end of file');
    }
    $c = $s[$i];
    if ($c === '{') {
        $i++;
        $object = array();
        pv_js_space($s, $i);
        if ($i < strlen($s) && $s[$i] === '}') {
            $i++;
            return $object;
        }
        while (true) {
            pv_js_space($s, $i);
            if ($i < strlen($s) && ($s[$i] === "'" || $s[$i] === '"')) {
                $key = pv_js_string($s, $i);
            } elseif (preg_match('/\G[A-Za-z_$][A-Za-z0-9_$]*/', $s, $m, 0, $i)) {
                $key = $m[0];
                $i += strlen($key);
            } else {
                pv_js_fail('bad name');
            }
            pv_js_expect($s, $i, ':');
            $object[$key] = pv_js_value($s, $i, $depth + 1);
            pv_js_space($s, $i);
            if ($i < strlen($s) && $s[$i] === ',') {
                $i++;
                continue;
            }
            pv_js_expect($s, $i, '}');
            return $object;
        }
    }
    if ($c === '[') {
        $i++;
        $list = array();
        while (true) {
            pv_js_space($s, $i);
            if ($i < strlen($s) && $s[$i] === ']') {
                $i++;
                return $list;
            }
            $list[] = pv_js_value($s, $i, $depth + 1);
            pv_js_space($s, $i);
            if ($i < strlen($s) && $s[$i] === ',') {
                $i++;
                continue;
            }
            pv_js_expect($s, $i, ']');
            return $list;
        }
    }
    if ($c === "'" || $c === '"') {
        return pv_js_string($s, $i);
    }
    if (preg_match('/\G(true|false|null)\b/', $s, $m, 0, $i)) {
        $i += strlen($m[0]);
        return $m[0] === 'true' ? true : ($m[0] === 'false' ? false : null);
    }
    if (preg_match('/\Gnew (Rect|Point|Size)\(/', $s, $m, 0, $i)) {
        $i += strlen($m[0]);
        $names = array('Rect' => array('x', 'y', 'w', 'h'), 'Point' => array('x', 'y'), 'Size' => array('w', 'h'));
        $value = array();
        foreach ($names[$m[1]] as $k => $name) {
            if ($k > 0) {
                pv_js_expect($s, $i, ',');
            }
            pv_js_space($s, $i);
            $value[$name] = pv_js_number($s, $i);
        }
        pv_js_expect($s, $i, ')');
        return $value;
    }
    return pv_js_number($s, $i);
}

// The statements "var NAME = value" of a data script, by name; null when the
// file is missing or is not of that form.
function pv_js_read_vars($path)
{
    if (!is_file($path) || filesize($path) > 4194304) {
        return null;
    }
    $s = (string)file_get_contents($path);
    $vars = array();
    $i = 0;
    try {
        while (true) {
            pv_js_space($s, $i);
            if ($i >= strlen($s)) {
                return $vars;
            }
            if (!preg_match('/\Gvar ([A-Za-z_][A-Za-z0-9_]*)/', $s, $m, 0, $i)) {
                pv_js_fail('statement');
            }
            $i += strlen($m[0]);
            pv_js_expect($s, $i, '=');
            $vars[$m[1]] = pv_js_value($s, $i, 0);
            pv_js_space($s, $i);
            if ($i < strlen($s) && $s[$i] === ';') {
                $i++;
            }
        }
    } catch (PvMarketReadError $e) {
        return null;
    }
}

// A shop's definition script: its shop id and its definition; null when the
// file is missing or is not of the form the program writes.
function pv_js_read_definition($path)
{
    if (!is_file($path) || filesize($path) > 16777216) {
        return null;
    }
    $s = (string)file_get_contents($path);
    // The first line of a copy kept in the private folder ends a request
    // made for it; it is no part of the definition.
    $guard = "<?php exit; ?>\n";
    if (strncmp($s, $guard, strlen($guard)) === 0) {
        $s = substr($s, strlen($guard));
    }
    $i = 0;
    try {
        pv_js_expect($s, $i, 'pv_global_market.markets[');
        pv_js_space($s, $i);
        if ($i >= strlen($s) || ($s[$i] !== '"' && $s[$i] !== "'")) {
            pv_js_fail('shop id');
        }
        $id = pv_js_string($s, $i);
        pv_js_expect($s, $i, '].info');
        pv_js_expect($s, $i, '=');
        $info = pv_js_value($s, $i, 0);
        pv_js_space($s, $i);
        if ($i < strlen($s) && $s[$i] === ';') {
            $i++;
        }
        pv_js_space($s, $i);
        if ($i !== strlen($s) || !is_array($info) || !isset($info['products']) || !is_array($info['products'])) {
            pv_js_fail('definition');
        }
        return array('id' => $id, 'info' => $info);
    } catch (PvMarketReadError $e) {
        return null;
    }
}

// ---------------------------------------------------------------------------
// The pricing rule, the same as the cart dialog's: amounts in whole minor
// units of the shop's currency, halves rounded up, decimal noise taken off at
// twelve significant digits; weights in thousandths of the weight unit.

function pv_market_round($x)
{
    $x = (float)$x;
    if (!is_finite($x)) {
        return 0;
    }
    return (int)floor((float)sprintf('%.12g', $x) + 0.5);
}

function pv_market_number($v)
{
    if (is_int($v) || is_float($v)) {
        return is_finite((float)$v) ? (float)$v : 0.0;
    }
    if (is_string($v) && preg_match('/^\s*(-?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)/', $v, $m)) {
        $n = (float)$m[1];
        return is_finite($n) ? $n : 0.0;
    }
    return 0.0;
}

// The number of decimals of the shop's currency, as the program writes it
// beside the currency; two when the settings do not say.
function pv_market_decimals($settings)
{
    $d = is_array($settings) && isset($settings['currency_decimals']) ? $settings['currency_decimals'] : null;
    return is_int($d) && $d >= 0 && $d <= 3 ? $d : 2;
}

// An amount in minor units of a currency of $d decimals.
function pv_market_minor($amount, $d)
{
    return pv_market_round(pv_market_number($amount) * pow(10, $d));
}

// A weight in thousandths of the weight unit.
function pv_market_grams($weight)
{
    return pv_market_round(pv_market_number($weight) * 1000);
}

function pv_market_unit_price($product, $chosen, $d)
{
    $list = isset($product['custom_prices']) && is_array($product['custom_prices']) ? $product['custom_prices'] : array();
    foreach ($list as $entry) {
        if (!is_array($entry) || !isset($entry['tab']) || !is_array($entry['tab']) || count($entry['tab']) !== 3) {
            continue;
        }
        $t = $entry['tab'];
        if ($t[0] === $chosen[0] && $t[1] === $chosen[1] && $t[2] === $chosen[2]) {
            return max(0, pv_market_minor(isset($entry['pr']) ? $entry['pr'] : 0, $d));
        }
    }
    return max(0, pv_market_minor(isset($product['price']) ? $product['price'] : 0, $d));
}

// The form in which codes are compared, as the program writes the keys:
// trimmed, composed (NFC) and in lower case. Without mbstring only ASCII
// letters are lowered here; the cart sends the code already lowered, so a
// code beyond ASCII still matches when typed in any case there.
function pv_market_promo_key($code)
{
    $code = is_string($code) ? trim($code) : '';
    if ($code === '' || preg_match('//u', $code) !== 1) {
        return '';
    }
    if (class_exists('Normalizer')) {
        $composed = Normalizer::normalize($code, Normalizer::FORM_C);
        if (is_string($composed)) {
            $code = $composed;
        }
    }
    return function_exists('mb_strtolower') ? mb_strtolower($code, 'UTF-8') : strtolower($code);
}

// The codes' table: key => value.
function pv_market_promo_table($text)
{
    $table = array();
    foreach (explode("\n", (string)$text) as $line) {
        $pair = explode("\t", $line);
        if (count($pair) === 2 && $pair[0] !== '') {
            $table[$pair[0]] = $pair[1];
        }
    }
    return $table;
}

// The value ("10%", "5") of the code typed; null for no code of the shop.
function pv_market_promo_value($table, $code)
{
    $key = pv_market_promo_key($code);
    return $key !== '' && isset($table[$key]) ? $table[$key] : null;
}

// The discount of a code's value, in minor units: a percentage (capped at
// 100 %) of the sub total, or an amount (capped at the sub total).
function pv_market_discount($settings, $value, $subTotal, $d)
{
    if (!isset($settings['list_promo_codes']) || $settings['list_promo_codes'] !== true || !is_string($value)) {
        return 0;
    }
    $n = max(0.0, pv_market_number(preg_replace('/%/', '', $value, 1)));
    if (strpos($value, '%') !== false) {
        return pv_market_round($subTotal * min($n, 100) / 100);
    }
    return min(pv_market_minor($n, $d), $subTotal);
}

// The amount (in minor units) of the highest threshold that the base
// exceeds; the base and the thresholds are both amounts in minor units or
// both weights in thousandths.
function pv_market_step($steps, $base, $byPrice, $d)
{
    $best = null;
    $amount = 0;
    if (!is_array($steps)) {
        return 0;
    }
    foreach ($steps as $step) {
        if (!is_array($step)) {
            continue;
        }
        $v = isset($step['v']) ? $step['v'] : 0;
        $limit = $byPrice ? pv_market_minor($v, $d) : pv_market_grams($v);
        if ($base > $limit && ($best === null || $limit > $best)) {
            $best = $limit;
            $amount = max(0, pv_market_minor(isset($step['p']) ? $step['p'] : 0, $d));
        }
    }
    return $amount;
}

function pv_market_in_list($list, $country)
{
    return is_array($list) && $country !== '' && in_array($country, $list, true);
}

function pv_market_is($value, $number)
{
    return (is_int($value) || is_float($value)) && $value == $number;
}

// $lines: list of array('unit' => minor units, 'weight' => number, 'q' => integer);
// $promo: the value of the promotion code given (null for none).
function pv_market_totals($settings, $lines, $country, $promo)
{
    $d = pv_market_decimals($settings);
    $t = array('subTotal' => 0, 'weight' => 0, 'discount' => 0, 'products' => 0, 'shipping' => 0, 'tax' => 0,
        'total' => 0, 'rate' => 0.0);
    $country = is_string($country) ? $country : '';
    foreach ($lines as $line) {
        $t['subTotal'] += $line['unit'] * $line['q'];
        $t['weight'] += pv_market_grams($line['weight']) * $line['q'];
    }
    $t['discount'] = pv_market_discount($settings, $promo, $t['subTotal'], $d);
    $t['products'] = $t['subTotal'] - $t['discount'];
    $mode = isset($settings['shipping_type']) ? $settings['shipping_type'] : 0;
    if (count($lines) > 0 && (pv_market_is($mode, 1) || pv_market_is($mode, 2))) {
        $byPrice = pv_market_is($mode, 1);
        $base = $byPrice ? $t['subTotal'] : $t['weight'];
        $t['shipping'] = pv_market_step(isset($settings['shipping_intervals']) ? $settings['shipping_intervals'] : null, $base, $byPrice, $d);
        $extra = isset($settings['list_extra_shipping_by_country_code']) ? $settings['list_extra_shipping_by_country_code'] : null;
        if (is_array($extra)) {
            foreach ($extra as $entry) {
                if (is_array($entry) && isset($entry['c']) && pv_market_in_list($entry['c'], $country)) {
                    $t['shipping'] += pv_market_step(isset($entry['p']) ? $entry['p'] : null, $base, $byPrice, $d);
                    break;
                }
            }
        }
    }
    $rates = isset($settings['list_tva_by_country_code']) ? $settings['list_tva_by_country_code'] : null;
    if (is_array($rates)) {
        foreach ($rates as $entry) {
            if (is_array($entry) && isset($entry['c']) && pv_market_in_list($entry['c'], $country)) {
                $t['rate'] = max(0.0, pv_market_number(isset($entry['p']) ? $entry['p'] : 0));
                break;
            }
        }
    }
    $taxable = $t['products'] + $t['shipping'];
    $type = isset($settings['tva_type']) ? $settings['tva_type'] : 0;
    if (pv_market_is($type, 1)) {
        $t['tax'] = $taxable - pv_market_round($taxable * 100 / (100 + $t['rate']));
        $t['total'] = $taxable;
    } elseif (pv_market_is($type, 2)) {
        $t['tax'] = pv_market_round($taxable * $t['rate'] / 100);
        $t['total'] = $taxable + $t['tax'];
    } else {
        $t['rate'] = 0.0;
        $t['total'] = $taxable;
    }
    return $t;
}

// An amount in minor units as the currency writes it: "1500", "12.50",
// "1.250".
function pv_market_money($minor, $d)
{
    $c = (int)$minor;
    $sign = $c < 0 ? '-' : '';
    $c = abs($c);
    if ($d <= 0) {
        return $sign . $c;
    }
    $scale = (int)pow(10, $d);
    return $sign . intdiv($c, $scale) . '.' . sprintf('%0' . $d . 'd', $c % $scale);
}

if (defined('PV_MARKET_RULE_ONLY')) {
    return;
}

// PHP's messages name the script's folders: they go to the server's log,
// never into the page.
ini_set('display_errors', '0');

// ---------------------------------------------------------------------------
// Texts.

// A text of the program's data (entities, "<br>") as plain text.
function pv_market_plain($s)
{
    if (!is_string($s)) {
        return '';
    }
    $s = preg_replace('/<br\s*\/?>/i', "\n", $s);
    return html_entity_decode($s, ENT_QUOTES | ENT_HTML5, 'UTF-8');
}

function pv_market_html($s)
{
    return nl2br(htmlspecialchars($s, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8'), false);
}

function pv_market_tr($key)
{
    global $pv_market_messages;
    return isset($pv_market_messages[$key]) ? $pv_market_messages[$key] : $key;
}

function pv_market_refuse($status, $text)
{
    http_response_code($status);
    header('Content-Type: text/html; charset=UTF-8');
    echo "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>Order refused</title></head><body>\n";
    echo '<p class="pv-market-refused">' . pv_market_html($text) . "</p>\n</body></html>\n";
    exit;
}

// Whatever the script calls and fails on ends in the shop's own words.
set_exception_handler(function ($e) {
    pv_market_refuse(500, 'The order could not be taken; please try again later.');
});

function pv_market_valid_email($s)
{
    return is_string($s) && strlen($s) <= 254 && strpbrk($s, "\r\n") === false
        && filter_var($s, FILTER_VALIDATE_EMAIL) !== false;
}

// ---------------------------------------------------------------------------
// The request.

if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST') {
    header('Allow: POST');
    pv_market_refuse(405, 'This page takes an order from the shop\'s cart; it cannot be opened on its own.');
}
if (isset($_SERVER['CONTENT_LENGTH']) && (int)$_SERVER['CONTENT_LENGTH'] > 65536) {
    pv_market_refuse(413, 'The order is too large to be taken.');
}
if (count($_POST) > 220) {
    pv_market_refuse(413, 'The order has too many lines to be taken.');
}
foreach ($_POST as $name => $value) {
    if (!is_string($value)) {
        pv_market_refuse(400, 'The order form is damaged and was not taken.');
    }
    if (strlen($value) > 1000) {
        pv_market_refuse(413, 'A field of the order is too long to be taken.');
    }
}

function pv_market_post($name)
{
    return isset($_POST[$name]) && is_string($_POST[$name]) ? $_POST[$name] : '';
}

$pv_dir = __DIR__ . '/';

// The site's private folder ("tamsorel_private_" and a digest of the site's
// private identifier; "tamsorel_private" on sites published before): the
// newest settings file among them. It brings the mail function and the
// request limits.
$pv_private_files = glob($pv_dir . 'tamsorel_private*/connexion.inc.php', GLOB_NOSORT);
$pv_private_file = '';
foreach (is_array($pv_private_files) ? $pv_private_files : array() as $file) {
    if ($pv_private_file === '' || @filemtime($file) > @filemtime($pv_private_file)) {
        $pv_private_file = $file;
    }
}
if ($pv_private_file !== '') {
    include_once $pv_private_file;
}
if (!function_exists('pv_clean_text') || !function_exists('pv_script_values')) {
    pv_market_refuse(503, 'The shop\'s server settings are missing; the order was not taken.');
}
function pv_market_kept($name)
{
    static $values = null;
    if ($values === null) {
        $values = pv_script_values(__FILE__);
    }
    return isset($values[$name]) && is_string($values[$name]) ? $values[$name] : '';
}
// What the seller wrote for the server (the custom payment's bank script,
// a custom order form), which the form runs where it calls it: kept in the
// private folder, so that a host that sends this script as text shows none
// of it. Short open tags become full ones, whatever the server's setting.
function pv_market_server_code($name)
{
    return preg_replace('/<\?(?!php\b|=|xml\b)/i', '<?php ', pv_market_kept($name));
}
$pv_market_paypal_account = pv_market_kept('paypal');
$pv_market_email_notification = pv_market_kept('notification');
$pv_market_promo_codes = pv_market_kept('promo_codes');

// Orders a client may post in ten minutes: each one mails the seller.
// Without the limits' function (private settings of an earlier version)
// nothing is let through: a flood is never let in uncounted.
if (!isset($_POST['promo_check']) && (!function_exists('pv_allow') || !pv_allow('order', pv_client_key(), 20, 600))) {
    pv_market_refuse(429, 'Too many orders were sent from your address; please try again later.');
}

// The cart asks about the code the buyer types: the answer is the code's
// value, or null. Each client may ask a limited number of times, so the
// codes cannot be guessed by trying them.
if (isset($_POST['promo_check'])) {
    header('Content-Type: application/json; charset=UTF-8');
    header('Cache-Control: no-store');
    header('X-Content-Type-Options: nosniff');
    if (!function_exists('pv_allow') || !pv_allow('promo', pv_client_key(), 30, 600)) {
        http_response_code(429);
        echo json_encode(array('v' => null, 'limited' => true));
        exit;
    }
    echo json_encode(array('v' => pv_market_promo_value(pv_market_promo_table($pv_market_promo_codes),
        pv_market_post('promo_check'))), JSON_UNESCAPED_UNICODE);
    exit;
}
$pv_market_lang = pv_market_post('lang');
if (!preg_match('/^[A-Za-z_-]{1,16}$/', $pv_market_lang)) {
    $pv_market_lang = '';
}
$pv_lang_file = pv_market_post('lang_file');
if (!preg_match('/^[A-Za-z_-]{0,16}$/', $pv_lang_file)) {
    pv_market_refuse(400, 'The order form is damaged and was not taken.');
}

$pv_market_messages = array();
$pv_countries = array();
if ($pv_market_lang !== '') {
    $vars = pv_js_read_vars($pv_dir . 'pv_common_messages_' . $pv_market_lang . '.js');
    if (is_array($vars) && isset($vars['CONST_PV_TR']) && is_array($vars['CONST_PV_TR'])) {
        foreach ($vars['CONST_PV_TR'] as $row) {
            if (is_array($row) && count($row) === 2 && is_string($row[0]) && is_string($row[1])) {
                $pv_market_messages[$row[0]] = pv_market_plain($row[1]);
            }
        }
    }
    if (is_array($vars) && isset($vars['CONST_PV_COUNTRIES']['codes'], $vars['CONST_PV_COUNTRIES']['labels'])
        && is_array($vars['CONST_PV_COUNTRIES']['codes']) && is_array($vars['CONST_PV_COUNTRIES']['labels'])) {
        foreach ($vars['CONST_PV_COUNTRIES']['codes'] as $k => $code) {
            if (is_string($code) && isset($vars['CONST_PV_COUNTRIES']['labels'][$k]) && is_string($vars['CONST_PV_COUNTRIES']['labels'][$k])) {
                $pv_countries[$code] = pv_market_plain($vars['CONST_PV_COUNTRIES']['labels'][$k]);
            }
        }
    }
}

$vars = pv_js_read_vars($pv_dir . 'pv_site_global_settings.js');
$pv_settings = is_array($vars) && isset($vars['CONST_PV_GLOBAL_SETTINGS']) && is_array($vars['CONST_PV_GLOBAL_SETTINGS'])
    ? $vars['CONST_PV_GLOBAL_SETTINGS'] : null;
if ($pv_settings === null) {
    pv_market_refuse(503, 'The shop\'s settings cannot be read; the order was not taken.');
}

function pv_market_setting_text($name)
{
    global $pv_settings;
    return isset($pv_settings[$name]) && is_string($pv_settings[$name]) ? pv_market_plain($pv_settings[$name]) : '';
}

function pv_market_setting_list($name)
{
    global $pv_settings;
    $out = array();
    if (isset($pv_settings[$name]) && is_array($pv_settings[$name])) {
        foreach ($pv_settings[$name] as $v) {
            if (is_string($v)) {
                $out[] = pv_market_plain($v);
            }
        }
    }
    return $out;
}

$pv_decimals = pv_market_decimals($pv_settings);

$pv_market_payment = pv_market_post('payment');
if (!in_array($pv_market_payment, array('paypal', 'check', 'wire', 'custom'), true)
    || !in_array($pv_market_payment, pv_market_setting_list('list_type_payment'), true)) {
    pv_market_refuse(400, 'This kind of payment is not offered by the shop.');
}
$pv_market_country = pv_market_post('country');
if (!in_array($pv_market_country, pv_market_setting_list('list_country'), true)
    && !in_array($pv_market_country, pv_market_setting_list('list_favorite_country'), true)) {
    pv_market_refuse(400, 'The shop does not deliver to this country.');
}

// The cart lines.
$count = pv_market_post('nb_lines');
if (!preg_match('/^[0-9]{1,3}$/', $count) || (int)$count < 1) {
    pv_market_refuse(400, 'The cart is empty: there is nothing to order.');
}
$count = (int)$count;
if ($count > 200) {
    pv_market_refuse(413, 'The order has too many lines to be taken.');
}
$pv_definitions = array();
$pv_lines = array();
for ($n = 0; $n < $count; $n++) {
    $parts = explode('|', pv_market_post('l' . $n));
    if (count($parts) !== 6
        || !preg_match('/^[A-Za-z0-9_-]{1,100}$/', $parts[0])
        || !preg_match('/^[A-Za-z0-9_.-]{1,200}$/', $parts[1]) || strpos($parts[1], '..') !== false
        || !preg_match('/^[A-Za-z0-9_.:-]{0,100}$/', $parts[2])
        || !preg_match('/^[0-9]{1,5}$/', $parts[3])
        || !preg_match('/^(-1|[0-9]{1,3})\/(-1|[0-9]{1,3})\/(-1|[0-9]{1,3})$/', $parts[4], $o)
        || !preg_match('/^[1-9][0-9]{0,2}$/', $parts[5])) {
        pv_market_refuse(400, 'A line of the cart is damaged; the order was not taken.');
    }
    list($shop, $folder, $crit, $idx, , $quantity) = $parts;
    $key = $folder . '/' . $shop;
    if (!isset($pv_definitions[$key])) {
        $name = $folder . '/market-definition' . ($pv_lang_file !== '' ? '_' . $pv_lang_file : '') . '.js';
        $file = $pv_dir . $name;
        // A shop on a password-protected page is published sealed; its
        // definition for this script lies in the private folder, as a PHP
        // file that answers nothing when asked for.
        if (!is_file($file) && $pv_private_file !== '') {
            $file = dirname($pv_private_file) . '/' . $name . '.php';
        }
        $definition = pv_js_read_definition($file);
        if ($definition === null || $definition['id'] !== $shop) {
            pv_market_refuse(404, 'A product of the cart is not sold here any more; the order was not taken.');
        }
        $pv_definitions[$key] = $definition['info'];
    }
    $info = $pv_definitions[$key];
    $idx = (int)$idx;
    $product = isset($info['products'][$idx]) ? $info['products'][$idx] : null;
    if (!isset($info['critical_id_modif']) || (string)$info['critical_id_modif'] !== $crit || !is_array($product)) {
        pv_market_refuse(409, 'The shop changed its products since they were put in the cart; please fill the cart again.');
    }
    if (!empty($product['unavail'])) {
        pv_market_refuse(409, 'A product of the cart is unavailable; the order was not taken.');
    }
    $chosen = array((int)$o[1], (int)$o[2], (int)$o[3]);
    $labels = array();
    for ($k = 0; $k < 3; $k++) {
        $option = isset($product['options'][$k]) ? $product['options'][$k] : false;
        $values = is_array($option) && isset($option['nb_vals']) && is_int($option['nb_vals']) ? $option['nb_vals'] : 0;
        if ($values <= 0 ? $chosen[$k] !== -1 : ($chosen[$k] < 0 || $chosen[$k] >= $values)) {
            pv_market_refuse(409, 'An option of the cart is not offered; the order was not taken.');
        }
        if ($chosen[$k] >= 0) {
            $value = isset($option['vals'][$chosen[$k]]) ? $option['vals'][$chosen[$k]] : '';
            $labels[] = pv_market_plain(isset($option['title']) ? $option['title'] : '') . ': ' . pv_market_plain($value);
        }
    }
    $title = pv_market_plain(isset($product['title']) ? $product['title'] : '');
    if (count($labels) > 0) {
        $title .= ' (' . implode(', ', $labels) . ')';
    }
    $pv_lines[] = array('unit' => pv_market_unit_price($product, $chosen, $pv_decimals),
        'weight' => isset($product['weight']) ? $product['weight'] : 0, 'q' => (int)$quantity, 'title' => $title,
        'code' => pv_market_plain(isset($product['code_product']) ? $product['code_product'] : ''));
}

$pv_totals = pv_market_totals($pv_settings, $pv_lines, $pv_market_country,
    pv_market_promo_value(pv_market_promo_table($pv_market_promo_codes), pv_market_post('promo')));
$pv_currency = pv_market_setting_text('currency_mnemonic');
$pv_currency_code = pv_market_setting_text('currency_code');

function pv_market_price($minor)
{
    global $pv_currency, $pv_decimals;
    return pv_market_money($minor, $pv_decimals) . ($pv_currency !== '' ? ' ' . $pv_currency : '');
}

// The buyer.
$pv_fields = array('firstname', 'lastname', 'company', 'tva', 'fiscal_code', 'address1', 'address2', 'zip', 'city',
    'state', 'phone', 'fax', 'email', 'comment');
$pv_buyer = array();
foreach ($pv_fields as $field) {
    // One line per field but the comment; no control character anywhere.
    $pv_buyer[$field] = trim(pv_clean_text(pv_market_post('f_' . $field), $field === 'comment'));
}
$pv_buyer_email = pv_market_valid_email($pv_buyer['email']) ? $pv_buyer['email'] : '';

// What the shop's options make mandatory is checked here as the cart checks
// it: a post need not come from the cart. The address is its first line,
// postcode and city; the names are always asked.
$pv_asked = pv_market_setting_list('list_form_fields');
foreach (pv_market_setting_list('list_mandatory_form_fields') as $key) {
    if ($key !== 'firstname' && $key !== 'lastname' && !in_array($key, $pv_asked, true)) {
        continue;
    }
    foreach ($key === 'address' ? array('address1', 'zip', 'city') : array($key) as $field) {
        if (isset($pv_buyer[$field]) && $pv_buyer[$field] === '') {
            pv_market_refuse(400, 'A mandatory field of the order is empty; the order was not taken.');
        }
    }
}

function pv_market_field_label($field)
{
    if ($field === 'address1' || $field === 'address2') {
        return pv_market_tr('Address');
    }
    return pv_market_tr('form-label-' . $field);
}

$buyer_text = '';
foreach ($pv_fields as $field) {
    if ($pv_buyer[$field] !== '') {
        $buyer_text .= pv_market_field_label($field) . ': ' . $pv_buyer[$field] . "\n";
    }
}
$country_label = isset($pv_countries[$pv_market_country]) ? $pv_countries[$pv_market_country] : $pv_market_country;
$buyer_text .= pv_market_tr('form-label-country') . ': ' . $country_label . "\n";

// ---------------------------------------------------------------------------
// The order.

$ID_ORDER = strtoupper(bin2hex(random_bytes(5)));
$MAIN_TITLE = pv_market_html(pv_market_tr('PRINT_FORM_MAIN_TITLE'));
$PREFIXE_ORDER = pv_market_html(pv_market_tr('PRINT_FORM_PREFIXE_ORDER'));
$CARD_TITLE = pv_market_html(pv_market_tr('PRINT_FORM_CARD_TITLE'));
$LABEL_TYPE_PAYMENT = pv_market_html(pv_market_tr('PRINT_FORM_LABEL_TYPE_PAYMENT'));
$LABEL_PRINT = pv_market_html(pv_market_tr('PRINT_FORM_LABEL_PRINT'));
$type_names = array('paypal' => 'label_market_paypal', 'check' => 'PRINT_FORM_TYPE_CHECK', 'wire' => 'PRINT_FORM_TYPE_WIRE',
    'custom' => 'PRINT_FORM_TYPE_CUSTOM');
$TYPE_PAYMENT = pv_market_html(pv_market_tr($type_names[$pv_market_payment]));
if ($pv_market_payment === 'check') {
    $MESSAGE_CHECK = pv_market_html(pv_market_tr('PRINT_FORM_MESSAGE_CHECK'));
    $seller_address = pv_market_html(pv_market_setting_text('seller_address'));
}
if ($pv_market_payment === 'wire') {
    $MESSAGE_WIRE = pv_market_html(pv_market_tr('PRINT_FORM_MESSAGE_WIRE'));
    $bank_account_informations = pv_market_html(pv_market_setting_text('bank_account_informations'));
}
// The buyer gives one address, for delivery and bill alike.
$MARKET_BUYER_INFO_SHIPPING = '<b>' . pv_market_html(pv_market_tr('Shipping information')) . '</b><br>' . pv_market_html($buyer_text);
$MARKET_BUYER_INFO_BILLING = '<b>' . pv_market_html(pv_market_tr('Billing information')) . '</b><br>' . pv_market_html($buyer_text);

$mail_text = pv_market_tr('PRINT_FORM_MAIN_TITLE') . "\n" . pv_market_tr('PRINT_FORM_PREFIXE_ORDER') . ' ' . $ID_ORDER . "\n\n";
$card_html = "<table class=\"pv-market-card\">\n<tr><th>" . pv_market_html(pv_market_tr('PRINT_FORM_CARD_TITLE')) . '</th><th>'
    . pv_market_html(pv_market_tr('Price')) . '</th><th>' . pv_market_html(pv_market_tr('Quantity')) . '</th><th>'
    . pv_market_html(pv_market_tr('Total')) . "</th></tr>\n";
foreach ($pv_lines as $line) {
    $name = $line['title'] . ($line['code'] !== '' ? ' [' . $line['code'] . ']' : '');
    $card_html .= '<tr class="pv-market-line"><td>' . pv_market_html($name) . '</td><td>' . pv_market_html(pv_market_price($line['unit']))
        . '</td><td>' . $line['q'] . '</td><td>' . pv_market_html(pv_market_price($line['unit'] * $line['q'])) . "</td></tr>\n";
    $mail_text .= $line['q'] . ' x ' . $name . ' - ' . pv_market_price($line['unit']) . ' = '
        . pv_market_price($line['unit'] * $line['q']) . "\n";
}
$rows = array(array('Sub total', $pv_totals['subTotal'], 'pv-market-subtotal'));
if ($pv_totals['discount'] > 0) {
    $rows[] = array('Promotion', -$pv_totals['discount'], 'pv-market-discount');
}
if ($pv_totals['shipping'] > 0) {
    $rows[] = array('Shipping amount', $pv_totals['shipping'], 'pv-market-shipping');
}
if ($pv_totals['tax'] > 0) {
    $rows[] = array(pv_market_is(isset($pv_settings['tva_type']) ? $pv_settings['tva_type'] : 0, 1) ? 'Tax included' : 'Extra Tax',
        $pv_totals['tax'], 'pv-market-tax');
}
$rows[] = array('Total', $pv_totals['total'], 'pv-market-total');
$mail_text .= "\n";
foreach ($rows as $row) {
    $card_html .= '<tr class="' . $row[2] . '"><td colspan="3">' . pv_market_html(pv_market_tr($row[0])) . '</td><td data-cents="'
        . (int)$row[1] . '">' . pv_market_html(pv_market_price($row[1])) . "</td></tr>\n";
    $mail_text .= pv_market_tr($row[0]) . ': ' . pv_market_price($row[1]) . "\n";
}
$card_html .= "</table>\n";
$mail_text .= "\n" . pv_market_tr('PRINT_FORM_LABEL_TYPE_PAYMENT') . ' ' . pv_market_tr($type_names[$pv_market_payment]) . "\n";
// The buyer's copy is the order as the shop priced it, nothing the poster
// wrote: sent from the shop's address, it must not carry a stranger's text.
$pv_buyer_copy_text = $mail_text;
$mail_text .= "\n" . pv_market_tr('Shipping information') . "\n" . $buyer_text;

// The seller's mail, and the buyer's copy when the shop sends one.
$pv_notification = pv_market_valid_email($pv_market_email_notification) ? $pv_market_email_notification : '';
$pv_mail_notice = '';
$mail_title = str_replace(array("\r", "\n"), ' ', pv_market_tr('title email Order notification') . ' ' . $ID_ORDER);
// is_pv_mail may be the seller's own function: what it throws is a mail
// not sent.
function pv_market_mail($from, $to, $title, $text)
{
    try {
        return (bool)is_pv_mail($from, $to, $title, $text);
    } catch (Throwable $e) {
        return false;
    }
}

if ($pv_notification !== '' && function_exists('is_pv_mail')) {
    if (!pv_market_mail($pv_notification, $pv_notification, $mail_title, $mail_text)) {
        $pv_mail_notice = pv_market_tr('Error:Mail not sent');
    }
    // One copy per mailbox in a while, whoever posts and however the
    // address is written: the order script is no way to fill someone's
    // mailbox.
    $copy = isset($pv_settings['send_copy_email_to_buyer']) && $pv_settings['send_copy_email_to_buyer'] === true;
    if ($copy && $pv_buyer_email !== '' && function_exists('pv_allow')
        && pv_allow('copy', pv_mail_key($pv_buyer_email), 1, 900)) {
        pv_market_mail($pv_notification, $pv_buyer_email, $mail_title, $pv_buyer_copy_text);
    }
} elseif ($pv_notification === '') {
    // The shop's options give no address to send orders to.
    $pv_mail_notice = pv_market_tr('Error:Shop takes no orders yet');
} else {
    $pv_mail_notice = pv_market_tr('Error:No php on server');
}

// What a custom bank script reads.
$pv_market_total_price = pv_market_money($pv_totals['total'], $pv_decimals);
$pv_market_currency = $pv_currency_code;
$pv_market_id_order = $ID_ORDER;
$pv_market_email_buyer = $pv_buyer_email;
$pv_market_first_name = $pv_buyer['firstname'];
$pv_market_last_name = $pv_buyer['lastname'];
$pv_market_company = $pv_buyer['company'];
$pv_market_address1 = $pv_buyer['address1'];
$pv_market_address2 = $pv_buyer['address2'];
$pv_market_city = $pv_buyer['city'];
$pv_market_zip = $pv_buyer['zip'];
$pv_market_state = $pv_buyer['state'];
$pv_market_country = $pv_market_country;
$pv_market_fiscal_code = $pv_buyer['fiscal_code'];
$pv_market_tva = $pv_buyer['tva'];
$pv_market_phone = $pv_buyer['phone'];
$pv_market_fax = $pv_buyer['fax'];

// The PayPal form, from the figures above only.
$pv_paypal_html = '';
if ($pv_market_payment === 'paypal') {
    $business = pv_market_valid_email($pv_market_paypal_account) ? $pv_market_paypal_account : pv_market_setting_text('email_paypal_account');
    $fields = array('business' => $business, 'currency_code' => $pv_currency_code, 'invoice' => $ID_ORDER, 'charset' => 'utf-8');
    if (isset($pv_settings['use_native_paypal_cart']) && $pv_settings['use_native_paypal_cart'] === true && $pv_totals['discount'] === 0) {
        $fields['cmd'] = '_cart';
        $fields['upload'] = '1';
        foreach ($pv_lines as $k => $line) {
            $fields['item_name_' . ($k + 1)] = $line['title'];
            $fields['amount_' . ($k + 1)] = pv_market_money($line['unit'], $pv_decimals);
            $fields['quantity_' . ($k + 1)] = (string)$line['q'];
        }
        if ($pv_totals['shipping'] > 0) {
            $fields['handling_cart'] = pv_market_money($pv_totals['shipping'], $pv_decimals);
        }
        if (pv_market_is(isset($pv_settings['tva_type']) ? $pv_settings['tva_type'] : 0, 2) && $pv_totals['tax'] > 0) {
            $fields['tax_cart'] = pv_market_money($pv_totals['tax'], $pv_decimals);
        }
    } else {
        $fields['cmd'] = '_xclick';
        $fields['item_name'] = pv_market_tr('PRINT_FORM_PAYPAL_CART_TITLE') . ' ' . $ID_ORDER;
        $fields['amount'] = pv_market_money($pv_totals['total'], $pv_decimals);
    }
    $pv_paypal_html = "<form id=\"pv-market-paypal\" method=\"post\" action=\"https://www.paypal.com/cgi-bin/webscr\">\n";
    foreach ($fields as $name => $value) {
        $pv_paypal_html .= '<input type="hidden" name="' . $name . '" value="' . htmlspecialchars($value, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8') . "\">\n";
    }
    $pv_paypal_html .= '<p>' . pv_market_html(str_replace('%1', $ID_ORDER, pv_market_tr('You will be rediged to the paypal site to make the payment of your order %1 by clicking on the below button')))
        . "</p>\n<button type=\"submit\">" . pv_market_html(pv_market_tr('Go to Paypal site')) . "</button>\n</form>\n";
}

// The form's echo lines and any short open tag of the seller's script become
// full PHP tags, so the page works whatever the server's short_open_tag.
$pv_form_code = preg_replace('/<\?(?!php\b|=|xml\b)/i', '<?php ', $pv_market_form_source);
header('Content-Type: text/html; charset=UTF-8');
?>
<!DOCTYPE html>
<html>
<head>
<meta charset="UTF-8">
<title><?php echo $MAIN_TITLE . ' ' . $PREFIXE_ORDER . ' ' . $ID_ORDER; ?></title>
<style>
body { font-family: sans-serif; margin: 20px; }
table.pv-market-card { border-collapse: collapse; }
table.pv-market-card td, table.pv-market-card th { border: 1px solid #999; padding: 3px 8px; }
@media print { .pv-market-noprint { display: none; } }
</style>
</head>
<body>
<?php
if ($pv_mail_notice !== '') {
    echo '<p class="pv-market-mail-notice pv-market-noprint">' . pv_market_html($pv_mail_notice) . "</p>\n";
}
try {
    eval('?>' . $pv_form_code);
} catch (Throwable $e) {
    echo '<p class="pv-market-noprint">The order form of this shop could not be shown.</p>';
}
echo $pv_paypal_html;
?>
</body>
</html>
