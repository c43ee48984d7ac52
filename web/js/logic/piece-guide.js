import { parseLevel } from "./level-format.js";
import { starBands } from "./scoring.js";

// The help's reference: every tile and ward, each with a small board that shows
// it at work. Each board is a level in the game's own format, drawn as the game
// draws it, with its answer already in place.
const entry = (title, text, board) => ({ title, text, level: parseLevel({ name: title, ...board }, 0) });

export const GUIDE = {
  light: [
    entry("Emitter and lamp", "An emitter sends gold light the way it points. A lamp wakes when its light arrives.", {
      grid: ["...", ">.o", "..."],
      solution: [],
    }),
    entry("Coloured lamps", "A gold lamp takes any light; a coloured lamp wakes to light of its colour and mark, whatever other light reaches it too.", {
      grid: [".v.", "b.r", ".o."],
      inventory: { prism: 1 },
      solution: [{ type: "prism", at: [1, 1] }],
    }),
    entry("Shade", "Must stay dark: a level is not solved while light falls on a shade.", {
      grid: [".o.", ">.x", "..."],
      inventory: { mirror: 1 },
      solution: [{ type: "mirror", at: [1, 1] }],
    }),
    entry("Wall and chasm", "A wall stops light. Light crosses a chasm, but no ward can stand on one.", {
      grid: ["..#", ">~o", "..."],
      solution: [],
    }),
    entry(
      "A beam's way",
      "Straight on until a wall, an emitter, a lamp, a shade, a blocker or the edge stops it. Beams cross floor, chasms and each other.",
      { grid: [".v.", ">.o", ".o."], solution: [] },
    ),
  ],
  wards: [
    entry("Mirror", "Bends light by a right angle. A mirror or splitter is placed slanted like /, and turning it slants it the other way.", {
      grid: [".o.", ">..", "..."],
      inventory: { mirror: 1 },
      solution: [{ type: "mirror", at: [1, 1] }],
    }),
    entry("Splitter", "Lets light through and bends a copy, as a mirror would; a coloured beam keeps its colour both ways.", {
      grid: [".o.", ">.o", "..."],
      inventory: { splitter: 1 },
      solution: [{ type: "splitter", at: [1, 1] }],
    }),
    entry(
      "Prism",
      "Fans gold light into three: green straight on, red to the left of the light's way, blue to its right. Here light comes down the page, so its left is the picture's right: red leaves there, by the red face. Coloured light passes through.",
      { grid: [".v.", "b.r", ".g."], inventory: { prism: 1 }, solution: [{ type: "prism", at: [1, 1] }] },
    ),
    entry("Prism, turned", "Turned, the prism shows its faces the other way round, and red and blue swap sides.", {
      grid: [".v.", "r.b", ".g."],
      inventory: { prism: 1 },
      solution: [{ type: "prism", at: [1, 1], turn: 1 }],
    }),
    entry("Blocker", "Swallows any light that meets it.", {
      grid: ["...", ">.x", "..."],
      inventory: { blocker: 1 },
      solution: [{ type: "blocker", at: [1, 1] }],
    }),
    entry("On a round base", "Part of the level: you can turn it, but not lift it.", {
      grid: [".o.", ">..", "..."],
      wards: [{ type: "mirror", at: [1, 1] }],
      solution: [{ type: "mirror", at: [1, 1] }],
    }),
    entry("On a riveted plate", "Fixed as it stands: it neither turns nor lifts.", {
      grid: [".o.", ">.o", "..."],
      wards: [{ type: "splitter", at: [1, 1], locked: true }],
      solution: [{ type: "splitter", at: [1, 1] }],
    }),
  ],
};

const starWord = (stars) => `${stars} ${stars === 1 ? "star" : "stars"}`;

function starRule() {
  const bands = starBands();
  const last = bands.at(-1);
  const lines = bands.map(({ stars, over }) => (over === 0 ? `${starWord(stars)} at par or under` : `${starWord(stars)} up to ${over} over par`));
  return `Solving a level earns ${lines.join(", ")}, and ${starWord(last.stars - 1)} for more moves than that.`;
}

export const MOVES_AND_STARS = [
  "Every placing, turning and lifting of a ward is one move, so a ward lifted again costs a move too.",
  "Undo takes the last move back off the count; Restart begins the count again from zero.",
  "Each level's par is the fewest moves that solve it.",
  starRule(),
  "Each level keeps your best count: replay it to earn more stars.",
  "Hints cost nothing: they point to the next step of an answer, which you then take as a move of your own.",
  "Solving a level opens the two after it.",
];
