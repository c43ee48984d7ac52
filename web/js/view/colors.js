export const LIGHT = {
  w: "#ffd98a",
  r: "#ff5b4d",
  g: "#74e383",
  b: "#62aaff",
};

export const LIGHT_RGB = {
  w: [255, 217, 138],
  r: [255, 91, 77],
  g: [116, 227, 131],
  b: [98, 170, 255],
};

export const SHADE_GLOW = "#c54bff";
