// The words the shell may send through LW.cmd; anything else is ignored.
const COMMANDS = {
  settings: (game) => game.openSettings(),
  pause: (game) => game.togglePause(),
  restart: (game) => game.restart(),
  hint: (game) => game.hint(),
  levels: (game) => game.goLevels(),
  home: (game) => game.goHome(),
};

export function runCommand(game, word) {
  if (typeof word !== "string" || !Object.hasOwn(COMMANDS, word)) return false;
  COMMANDS[word](game);
  return true;
}
