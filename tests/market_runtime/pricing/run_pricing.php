<?php
// Runs the order script's pricing rule on every case of the table; prints
// one JSON line per case. Arguments: the order script, the table.
define('PV_MARKET_RULE_ONLY', 1);
require $argv[1];
$table = json_decode(file_get_contents($argv[2]), true);
foreach ($table as $c) {
    $lines = array();
    foreach ($c['lines'] as $l) {
        $lines[] = array('unit' => pv_market_unit_price($l['product'], $l['o'], pv_market_decimals($c['settings'])), 'weight' => $l['product']['weight'], 'q' => $l['q']);
    }
    // The shop's codes by key, as the program writes them into the script.
    $table = '';
    foreach (isset($c['codes']) ? $c['codes'] : array() as $key => $value) {
        $table .= $key . "\t" . $value . "\n";
    }
    $promo = pv_market_promo_value(pv_market_promo_table($table), $c['code']);
    $t = pv_market_totals($c['settings'], $lines, $c['country'], $promo);
    echo json_encode(array('name' => $c['name'], 'subTotal' => $t['subTotal'], 'discount' => $t['discount'],
        'shipping' => $t['shipping'], 'tax' => $t['tax'], 'total' => $t['total'],
        'totalText' => pv_market_money($t['total'], pv_market_decimals($c['settings']))), JSON_UNESCAPED_UNICODE), "\n";
}
