// Every colour of light and its mark. The mark tells the lights apart where
// colour alone would not (about one man in twelve cannot tell red from green):
// coloured lamps, the prism's faces and coloured beams carry it. Gold, the
// light of the emitters that any lamp takes, carries none.
export const LIGHTS = {
  w: { name: "gold", hex: "#ffd98a", mark: null },
  r: { name: "red", hex: "#ff5b4d", mark: "triangle" },
  g: { name: "green", hex: "#74e383", mark: "square" },
  b: { name: "blue", hex: "#62aaff", mark: "circle" },
};

// Corners of each mark around its centre, at radius about 1, pointing up
// (towards -y); the circle has none and is drawn round.
export const MARK_SHAPES = {
  triangle: [[0, -1.1], [0.95, 0.6], [-0.95, 0.6]],
  square: [[-0.75, -0.75], [0.75, -0.75], [0.75, 0.75], [-0.75, 0.75]],
  circle: null,
};

const hexToRgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));

export const LIGHT = Object.fromEntries(Object.entries(LIGHTS).map(([key, light]) => [key, light.hex]));
export const LIGHT_RGB = Object.fromEntries(Object.entries(LIGHTS).map(([key, light]) => [key, hexToRgb(light.hex)]));
export const PRISM_LIGHTS = ["r", "g", "b"];

export const SHADE_GLOW = "#c54bff";
