// Full minimax over the 3 x 3 board. Scores prefer a quick win and a slow loss, so the
// computer finishes a won game at once instead of toying with the player.
const LINES = [[0, 1, 2], [3, 4, 5], [6, 7, 8], [0, 3, 6], [1, 4, 7], [2, 5, 8], [0, 4, 8], [2, 4, 6]];
function winner(b) {
  for (const l of LINES) if (b[l[0]] && b[l[0]] === b[l[1]] && b[l[1]] === b[l[2]]) return { who: b[l[0]], line: l };
  return b.every(Boolean) ? { who: 'draw', line: [] } : null;
}
function minimax(b, me, turn, depth) {
  const w = winner(b);
  if (w) return w.who === 'draw' ? 0 : w.who === me ? 10 - depth : depth - 10;
  const other = turn === 'X' ? 'O' : 'X';
  let best = turn === me ? -Infinity : Infinity;
  for (let i = 0; i < 9; i++) {
    if (b[i]) continue;
    b[i] = turn;
    const s = minimax(b, me, other, depth + 1);
    b[i] = '';
    best = turn === me ? Math.max(best, s) : Math.min(best, s);
  }
  return best;
}
function bestMove(b, me) {
  const other = me === 'X' ? 'O' : 'X';
  let best = -Infinity, moves = [];
  for (let i = 0; i < 9; i++) {
    if (b[i]) continue;
    b[i] = me;
    const s = minimax(b, me, other, 1);
    b[i] = '';
    if (s > best) { best = s; moves = [i]; } else if (s === best) moves.push(i);
  }
  return moves[Math.floor(Math.random() * moves.length)];
}
if (typeof module !== 'undefined') module.exports = { winner, bestMove };
