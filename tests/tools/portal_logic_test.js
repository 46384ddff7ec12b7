// Table tests of the pure logic files of the bundled web apps (the parts that do not
// touch the page). Usage: node portal_logic_test.js PORTAL_DIR
'use strict';
const path = require('path');
const root = process.argv[2];
if (!root) { console.error('usage: node portal_logic_test.js PORTAL_DIR'); process.exit(2); }
const app = (p) => require(path.resolve(root, 'apps', p));
let failures = 0, count = 0;
function check(name, got, want) {
  count++;
  const g = JSON.stringify(got), w = JSON.stringify(want);
  if (g !== w) { failures++; console.log('FAIL', name, 'got', g, 'want', w); }
}

// Calculator: key sequences and the display they leave.
const Calc = app('calculator/calc.js');
const KEYNAMES = { B: 'back', N: 'neg', C: 'c' };
for (const [keys, want] of [
  ['2+3*4=', '20'],          // chained, applied left to right
  ['0.1+0.2=', '0.3'],       // no binary noise
  ['100+10%=', '110'],       // percent of the left operand
  ['50%', '0.5'],
  ['200*5%=', '10'],
  ['5/0=', '不能除以零'],
  ['5/0=3', '3'],            // a digit after an error starts over
  ['12B3', '13'],
  ['7N', '-7'],
  ['7NN', '7'],
  ['9-2==', '7'],
  ['1.2.3', '1.23'],
  ['.5+.5=', '1'],
  ['2+3C', '0'],
  ['6/4=', '1.5'],
  ['1-0.9=', '0.1'],
]) {
  const c = new Calc();
  for (const ch of keys) c.press(KEYNAMES[ch] || ch);
  check('calc ' + keys, c.entry, want);
}

// Unit converter.
const U = app('converter/units.js');
const idx = (cat, name) => U.UNITS[cat].units.findIndex((u) => u[0] === name);
for (const [cat, from, to, v, want] of [
  ['length', '千米', '米', 1, '1000'], ['length', '英寸', '厘米', 1, '2.54'], ['length', '米', '尺', 1, '3'],
  ['weight', '斤', '千克', 1, '0.5'], ['weight', '磅', '克', 1, '453.59237'],
  ['temp', '摄氏度 ℃', '华氏度 ℉', 100, '212'], ['temp', '华氏度 ℉', '摄氏度 ℃', -40, '-40'],
  ['temp', '开尔文 K', '摄氏度 ℃', 0, '-273.15'],
  ['area', '公顷', '亩', 1, '15'], ['area', '平方千米', '平方米', 2, '2000000'],
]) check(`convert ${v} ${from}->${to}`, U.fmt(U.convert(cat, idx(cat, from), idx(cat, to), v)), want);

// Radix conversion, including numbers beyond double precision.
const R = app('radix/radix.js');
for (const [text, from, to, want] of [
  ['255', 10, 16, 'FF'], ['ff', 16, 2, '11111111'], ['-0x1A', 16, 10, '-26'], ['0b101', 2, 10, '5'],
  ['777', 8, 10, '511'], ['12', 2, 10, null], ['', 10, 2, null], ['zz', 36, 10, '1295'],
  ['18446744073709551616', 10, 16, '10000000000000000'], ['1 000', 10, 10, '1000'],
]) {
  const v = R.parseRadix(text, from);
  check(`radix ${text} ${from}->${to}`, v === null ? null : R.formatRadix(v, to), want);
}
check('radix group bin', R.group('11111111', 2), '1111 1111');
check('radix group dec', R.group('-1234567', 10), '-1,234,567');

// Line diff: the kinds of lines in order.
const diff = app('textdiff/diff.js');
const kinds = (a, b) => diff(a, b).map((x) => x.t + x.text).join(' ');
for (const [a, b, want] of [
  ['abc', 'abc', '=a =b =c'],
  ['', 'ab', '+a +b'],
  ['ab', '', '-a -b'],
  ['abcd', 'acbd', '=a -b =c +b =d'],
  ['xabcy', 'zabcw', '-x +z =a =b =c -y +w'],
  ['aXb', 'aYb', '=a -X +Y =b'],
]) check(`diff ${a}|${b}`, kinds(a.split(''), b.split('')), want);
check('diff key', diff([' a'], ['a'], (s) => s.trim()).map((x) => x.t).join(), '=');

// 2048 rows and moves.
const G = app('game2048/logic.js');
for (const [row, want, gained] of [
  [[2, 2, 2, 2], [4, 4, 0, 0], 8], [[2, 2, 4, 0], [4, 4, 0, 0], 4], [[0, 4, 0, 4], [8, 0, 0, 0], 8],
  [[2, 4, 8, 16], [2, 4, 8, 16], 0], [[4, 4, 8, 8], [8, 16, 0, 0], 24], [[0, 0, 0, 2], [2, 0, 0, 0], 0],
]) { const r = G.slideRow(row); check('2048 row ' + row, [r.row, r.gained], [want, gained]); }
const b = [2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0];
check('2048 down', G.move(b, 'down').board, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0]);
check('2048 left no move', G.move(b, 'left').moved, false);
check('2048 stuck', G.canMove([2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2]), false);

// Tic-tac-toe: the computer takes a win, blocks, and never loses a game.
const T = app('tictactoe/ai.js');
check('ttt take win', T.bestMove(['X', 'X', '', 'O', 'O', '', '', '', ''], 'O'), 5);
check('ttt block', T.bestMove(['X', 'X', '', '', 'O', '', '', '', ''], 'O'), 2);
check('ttt winner line', T.winner(['X', 'O', '', 'X', 'O', '', 'X', '', '']), { who: 'X', line: [0, 3, 6] });
let losses = 0;
(function play(bd) {
  const w = T.winner(bd);
  if (w) { if (w.who === 'X') losses++; return; }
  for (let i = 0; i < 9; i++) {
    if (bd[i]) continue;
    bd[i] = 'X';
    if (!T.winner(bd)) { const m = T.bestMove(bd, 'O'); bd[m] = 'O'; play(bd); bd[m] = ''; } else play(bd);
    bd[i] = '';
  }
})(new Array(9).fill(''));
check('ttt never loses', losses, 0);

// Mortgage: known results for 1,000,000 over 30 years at 3.1 %.
const loan = app('loan/loan.js');
const pi = loan(1e6, 360, 3.1, 'pi'), p = loan(1e6, 360, 3.1, 'p');
check('loan pi month', pi.rows[0].pay.toFixed(2), '4270.16');
check('loan pi same every month', Math.abs(pi.rows[100].pay - pi.rows[0].pay) < 1e-6, true);
check('loan pi cleared', pi.rows[359].left, 0);
check('loan p first month', p.rows[0].pay.toFixed(2), '5361.11');
check('loan p interest', p.interest.toFixed(2), '466291.67');
check('loan p decreasing', p.rows[1].pay < p.rows[0].pay, true);
check('loan zero rate', loan(12000, 12, 0, 'pi').rows[0].pay, 1000);

// Colours.
const C = app('color/convert.js');
check('hsl red', C.hslToRgb(0, 100, 50), [255, 0, 0]);
check('hsl green', C.hslToRgb(120, 100, 25), [0, 128, 0]);
check('rgb->hsl grey', C.rgbToHsl(128, 128, 128), [0, 0, 50]);
check('hex', C.toHex([255, 0, 128]), '#FF0080');
check('short hex', C.parseHex('#abc'), [170, 187, 204]);
check('bad hex', C.parseHex('#abcd'), null);
check('rgb text', C.parseRgb('rgb(1, 2, 3)'), [1, 2, 3]);
check('rgb out of range', C.parseRgb('rgb(1, 2, 300)'), null);
check('hsl text', C.parseHsl('hsl(200, 50%, 40%)'), [200, 50, 40]);
for (const rgb of [[30, 123, 224], [255, 255, 255], [0, 0, 0], [18, 200, 90]]) {
  const back = C.hslToRgb(...C.rgbToHsl(...rgb));
  check('round trip ' + rgb, back.every((v, i) => Math.abs(v - rgb[i]) <= 3), true);
}

// Word count.
const wc = app('wordcount/count.js');
const s = wc("你好，世界！Hello world, it's 2026.\n第二行");
check('wc', [s.han, s.latinWords, s.numbers, s.punct, s.lines, s.words], [7, 3, 1, 5, 2, 11]);
check('wc empty', [wc('').lines, wc('').chars, wc('').words], [0, 0, 0]);
check('wc crlf lines', wc('a\r\nb\r\nc').lines, 3);

// The feedback page thanks the user only for feedback the server said it kept.
const { feedbackOutcome } = require(path.resolve(root, 'desknimbo/say.js'));
for (const [status, answer, sent, says] of [
  [200, { ok: true }, true, ''],
  [200, null, false, '没有发送'],            // a server that answers anything with a page: not kept
  [200, { ok: false }, false, '没有发送'],
  [0, null, false, '无法连接到反馈服务器'],  // no answer at all
  [501, null, false, '此演示门户不接收反馈'], // a plain file server
  [404, { ok: false }, false, '此演示门户不接收反馈'],
  [400, { ok: false, error: '请填写反馈内容。' }, false, '请填写反馈内容。'],
  [500, { ok: false, error: 'disk full' }, false, '服务器答复 500'],
]) {
  const got = feedbackOutcome(status, answer);
  check('feedback ' + status + ' sent', got.sent, sent);
  check('feedback ' + status + ' says', got.message.includes(says), true);
}

console.log(`${count} checks, ${failures} failed`);
process.exit(failures ? 1 : 0);
