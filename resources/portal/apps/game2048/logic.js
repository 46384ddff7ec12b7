// Board logic without the page: a board is an array of 16 numbers, 0 for empty.
// A move slides every row toward the wall and merges each pair once.
function slideRow(row) {
  const vals = row.filter(function (v) { return v; });
  const out = [];
  let gained = 0;
  for (let i = 0; i < vals.length; i++) {
    if (vals[i] === vals[i + 1]) { out.push(vals[i] * 2); gained += vals[i] * 2; i++; }
    else out.push(vals[i]);
  }
  while (out.length < 4) out.push(0);
  return { row: out, gained: gained };
}
// dir: 'left' | 'right' | 'up' | 'down'. Returns the new board, the points and whether anything moved.
function move(board, dir) {
  const next = board.slice();
  let gained = 0;
  for (let k = 0; k < 4; k++) {
    const idx = [];
    for (let t = 0; t < 4; t++) {
      if (dir === 'left') idx.push(k * 4 + t);
      else if (dir === 'right') idx.push(k * 4 + 3 - t);
      else if (dir === 'up') idx.push(t * 4 + k);
      else idx.push((3 - t) * 4 + k);
    }
    const r = slideRow(idx.map(function (i) { return board[i]; }));
    idx.forEach(function (i, t) { next[i] = r.row[t]; });
    gained += r.gained;
  }
  const moved = next.some(function (v, i) { return v !== board[i]; });
  return { board: next, gained: gained, moved: moved };
}
function canMove(board) {
  return ['left', 'right', 'up', 'down'].some(function (d) { return move(board, d).moved; });
}
if (typeof module !== 'undefined') module.exports = { slideRow, move, canMove };
