import * as THREE from "three";
import { LIGHT } from "./colors.js";
import { beamMarks, markRadius } from "./marks.js";
import { STEP } from "../logic/directions.js";
import { makeGlowTextures, MARK_TEXTURE_SHARE } from "./glow-textures.js";
import { sway } from "./frame-loop.js";

const LAMP_LIGHTS = 4;

// An orthographic camera looking straight down keeps one screen pixel per world unit,
// so the same board geometry serves drawing and mouse picking in both renderers.
const markMaterials = (textures) =>
  Object.fromEntries(Object.entries(textures).map(([light, map]) => [light, new THREE.MeshBasicMaterial({ map, transparent: true, depthWrite: false })]));

export function createThreeRenderer(canvas) {
  const renderer = new THREE.WebGLRenderer({ canvas, antialias: true, alpha: true });
  renderer.setClearColor(0x000000, 0);
  const scene = new THREE.Scene();
  const camera = new THREE.OrthographicCamera(0, 1, 0, -1, -2000, 2000);
  camera.position.z = 1000;

  scene.add(new THREE.AmbientLight(0xffe2c0, 1.1));
  const sun = new THREE.DirectionalLight(0xfff0dc, 1.6);
  sun.position.set(-0.6, 0.8, 1.4);
  scene.add(sun);
  const lampLights = Array.from({ length: LAMP_LIGHTS }, () => {
    const light = new THREE.PointLight(0xffffff, 0, 0, 1.2);
    scene.add(light);
    return light;
  });

  const textures = makeGlowTextures(THREE);
  const additive = (map, color, opacity = 1) =>
    new THREE.MeshBasicMaterial({ map, color, transparent: true, opacity, blending: THREE.AdditiveBlending, depthWrite: false });
  const owned = (material) => {
    ownedMaterials.push(material);
    return material;
  };
  const materials = {
    frame: new THREE.MeshLambertMaterial({ color: 0x2b1a0c }),
    floorA: new THREE.MeshLambertMaterial({ color: 0x3a2615 }),
    floorB: new THREE.MeshLambertMaterial({ color: 0x342212 }),
    chasm: new THREE.MeshBasicMaterial({ color: 0x020100 }),
    chasmLip: new THREE.MeshBasicMaterial({ color: 0x6a4c30 }),
    chasmMist: new THREE.LineBasicMaterial({ color: 0xa88460, transparent: true, opacity: 0.6 }),
    wall: new THREE.MeshLambertMaterial({ color: 0x70533a }),
    brass: new THREE.MeshPhongMaterial({ color: 0xd9a35a, specular: 0xffe0a0, shininess: 60 }),
    brassDark: new THREE.MeshPhongMaterial({ color: 0x6b4420, specular: 0x553311, shininess: 20 }),
    silver: new THREE.MeshPhongMaterial({ color: 0xdfe6ec, specular: 0xffffff, shininess: 120 }),
    glass: new THREE.MeshPhongMaterial({ color: 0x8fdcff, specular: 0xffffff, shininess: 100, transparent: true, opacity: 0.8 }),
    prism: new THREE.MeshPhongMaterial({ color: 0xf4ead9, specular: 0xffffff, shininess: 90, transparent: true, opacity: 0.85 }),
    prismTop: new THREE.MeshBasicMaterial({ map: textures.prismTop, transparent: true, depthWrite: false }),
    marks: markMaterials(textures.marks),
    litMarks: markMaterials(textures.litMarks),
    blocker: new THREE.MeshPhongMaterial({ color: 0x241810, specular: 0x553322, shininess: 25 }),
    shade: new THREE.MeshPhongMaterial({ color: 0x2a1d3a, specular: 0x9a70d0, shininess: 50, emissive: 0x000000 }),
    core: new THREE.MeshBasicMaterial({ color: 0xfff1cc }),
    cursor: additive(textures.cellCorners, 0xffc76e),
    hint: additive(textures.cellCorners, 0xfff0c8),
  };

  let width = 1;
  let height = 1;
  let builtKey = "";
  let board = new THREE.Group();
  let beams = [];
  let glows = [];
  let rings = [];
  let ownedMaterials = [];
  scene.add(board);
  const cursorMesh = new THREE.Mesh(new THREE.PlaneGeometry(1, 1), materials.cursor);
  const hintMesh = new THREE.Mesh(new THREE.PlaneGeometry(1, 1), materials.hint);
  scene.add(cursorMesh, hintMesh);

  function resize(w, h, pixelRatio) {
    width = w;
    height = h;
    renderer.setPixelRatio(pixelRatio);
    renderer.setSize(w, h, false);
    camera.left = 0;
    camera.right = w;
    camera.top = 0;
    camera.bottom = -h;
    camera.updateProjectionMatrix();
    builtKey = "";
  }

  function roundedSlab(w, h, depth, radius) {
    const shape = new THREE.Shape();
    const x = -w / 2;
    const y = -h / 2;
    shape.moveTo(x + radius, y);
    shape.lineTo(x + w - radius, y);
    shape.quadraticCurveTo(x + w, y, x + w, y + radius);
    shape.lineTo(x + w, y + h - radius);
    shape.quadraticCurveTo(x + w, y + h, x + w - radius, y + h);
    shape.lineTo(x + radius, y + h);
    shape.quadraticCurveTo(x, y + h, x, y + h - radius);
    shape.lineTo(x, y + radius);
    shape.quadraticCurveTo(x, y, x + radius, y);
    const bevel = Math.min(radius * 0.6, depth * 0.5);
    return new THREE.ExtrudeGeometry(shape, { depth, bevelEnabled: true, bevelThickness: bevel, bevelSize: bevel, bevelSegments: 2, curveSegments: 4 });
  }

  function disposeBoard() {
    board.traverse((object) => object.geometry?.dispose());
    ownedMaterials.forEach((material) => material.dispose());
    ownedMaterials = [];
    scene.remove(board);
    board = new THREE.Group();
    scene.add(board);
    beams = [];
    glows = [];
    rings = [];
  }

  const place = (mesh, px, py, z) => {
    mesh.position.set(px, -py, z);
    board.add(mesh);
    return mesh;
  };

  function addGlow(px, py, size, color, opacity) {
    const mesh = place(new THREE.Mesh(new THREE.PlaneGeometry(size, size), owned(additive(textures.halo, color, opacity))), px, py, 40);
    glows.push({ mesh, base: opacity });
  }

  // A light's mark on a board of c-pixel cells: angle turns its top clockwise on screen; a lit
  // lamp's mark is drawn dark on its pale glass.
  function addMark(light, px, py, z, c, { angle = 0, onLight = false } = {}) {
    const material = (onLight ? materials.litMarks : materials.marks)[light];
    if (!material) return;
    const size = markRadius(c, 0.09) / MARK_TEXTURE_SHARE;
    const mesh = place(new THREE.Mesh(new THREE.PlaneGeometry(size, size), material), px, py, z);
    mesh.rotation.z = -angle;
  }

  function addWard(ward, px, py, c, ghost) {
    const group = new THREE.Group();
    const tilt = ward.turn === 1 ? -Math.PI / 4 : Math.PI / 4;
    const ghostly = (material) => (ghost ? owned(Object.assign(material.clone(), { transparent: true, opacity: 0.35 })) : material);
    // Pieces that stay put stand on brass: a round base when they still turn,
    // a square plate riveted at its corners and bolted through when they do not.
    if (ward.fixed && !ward.locked) {
      const base = new THREE.Mesh(new THREE.CylinderGeometry(c * 0.4, c * 0.4, c * 0.04, 32), materials.brass);
      base.rotation.x = Math.PI / 2;
      base.position.z = -c * 0.05;
      group.add(base);
    } else if (ward.locked) {
      const plate = new THREE.Mesh(new THREE.BoxGeometry(c * 0.8, c * 0.8, c * 0.04), materials.brassDark);
      plate.position.z = -c * 0.05;
      group.add(plate);
      for (const [sx, sy] of [[-1, -1], [1, -1], [1, 1], [-1, 1]]) {
        const rivet = new THREE.Mesh(new THREE.SphereGeometry(c * 0.045, 12, 8), materials.brass);
        rivet.position.set(sx * c * 0.31, sy * c * 0.31, 0);
        group.add(rivet);
      }
      const bolt = new THREE.Mesh(new THREE.CylinderGeometry(c * 0.09, c * 0.09, c * 0.1, 6), materials.brass);
      bolt.rotation.x = Math.PI / 2;
      bolt.position.z = c * 0.32;
      group.add(bolt);
    }
    if (ward.type === "mirror") {
      const slab = new THREE.Mesh(new THREE.BoxGeometry(c * 0.8, c * 0.1, c * 0.3), ghostly(materials.silver));
      slab.rotation.z = tilt;
      slab.position.z = c * 0.15;
      group.add(slab);
    } else if (ward.type === "splitter") {
      // Three panes with gaps between, unlike the mirror's one: light gets through.
      const panes = new THREE.Group();
      for (const along of [-0.28, 0, 0.28]) {
        const pane = new THREE.Mesh(new THREE.BoxGeometry(c * 0.2, c * 0.07, c * 0.3), ghostly(materials.glass));
        pane.position.x = along * c;
        panes.add(pane);
      }
      panes.rotation.z = tilt;
      panes.position.z = c * 0.15;
      group.add(panes);
    } else if (ward.type === "prism") {
      const body = new THREE.Mesh(new THREE.CylinderGeometry(c * 0.34, c * 0.34, c * 0.28, 3), ghostly(materials.prism));
      body.rotation.x = Math.PI / 2;
      body.position.set(0, -c * 0.04, c * 0.14);
      const top = new THREE.Mesh(new THREE.PlaneGeometry(c * 0.8, c * 0.8), materials.prismTop);
      top.position.z = c * 0.3;
      top.scale.x = ward.turn === 1 ? -1 : 1;
      group.add(body, top);
    } else if (ward.type === "blocker") {
      const block = new THREE.Mesh(roundedSlab(c * 0.5, c * 0.5, c * 0.3, c * 0.1), ghostly(materials.blocker));
      group.add(block);
    }
    place(group, px, py, c * 0.1);
  }

  function addBeam(segment, marks, fit) {
    const c = fit.cell;
    const x0 = fit.x + segment.from.x * c;
    const y0 = fit.y + segment.from.y * c;
    const x1 = fit.x + segment.to.x * c;
    const y1 = fit.y + segment.to.y * c;
    const length = Math.hypot(x1 - x0, y1 - y0);
    const angle = -Math.atan2(y1 - y0, x1 - x0);
    for (const [thickness, opacity, color] of [
      [0.55, 0.5, LIGHT[segment.color]],
      [0.16, 1, 0xfff6e0],
    ]) {
      const material = owned(additive(textures.beam, color, opacity));
      const mesh = new THREE.Mesh(new THREE.PlaneGeometry(length + c * thickness * 0.5, c * thickness), material);
      mesh.rotation.z = angle;
      place(mesh, (x0 + x1) / 2, (y0 + y1) / 2, c * 0.22);
      beams.push({ mesh, base: opacity });
    }
    const travel = Math.atan2(x1 - x0, y0 - y1);
    for (const { x, y } of marks) addMark(segment.color, fit.x + x * c, fit.y + y * c, c * 0.26, c, { angle: travel });
  }

  function build(view) {
    disposeBoard();
    const { level, trace, fit } = view;
    const c = fit.cell;
    const rim = c * 0.28;
    const frame = new THREE.Mesh(roundedSlab(fit.width + rim * 2, fit.height + rim * 2, c * 0.08, rim * 1.2), materials.frame);
    place(frame, fit.x + fit.width / 2, fit.y + fit.height / 2, -c * 0.2);

    const tile = roundedSlab(c * 0.9, c * 0.9, c * 0.05, c * 0.12);
    const wall = roundedSlab(c * 0.9, c * 0.9, c * 0.32, c * 0.12);
    const chasmLip = new THREE.PlaneGeometry(c * 0.9, c * 0.9);
    const chasmPit = new THREE.PlaneGeometry(c * 0.76, c * 0.76);
    const mistCurve = new THREE.QuadraticBezierCurve(new THREE.Vector2(-c * 0.28, 0), new THREE.Vector2(0, c * 0.08), new THREE.Vector2(c * 0.28, 0));
    const mist = new THREE.BufferGeometry().setFromPoints(mistCurve.getPoints(12));
    const litLamps = [];
    level.cells.forEach((cell, index) => {
      const x = index % level.width;
      const y = Math.floor(index / level.width);
      const px = fit.x + (x + 0.5) * c;
      const py = fit.y + (y + 0.5) * c;
      // A pit with a lit lip and mist, just above the board's frame (the frame hid a lower one).
      if (cell.kind === "chasm") {
        place(new THREE.Mesh(chasmLip, materials.chasmLip), px, py, -c * 0.07);
        place(new THREE.Mesh(chasmPit, materials.chasm), px, py, -c * 0.065);
        for (const row of [-0.13, 0.14]) place(new THREE.Line(mist, materials.chasmMist), px, py + row * c, -c * 0.06);
        return;
      }
      place(new THREE.Mesh(cell.kind === "wall" ? wall : tile, cell.kind === "wall" ? materials.wall : (x + y) % 2 ? materials.floorB : materials.floorA), px, py, -c * 0.08);
      if (cell.kind === "emitter") {
        const body = place(new THREE.Mesh(new THREE.CylinderGeometry(c * 0.3, c * 0.32, c * 0.22, 40), materials.brass), px, py, c * 0.1);
        body.rotation.x = Math.PI / 2;
        const [dx, dy] = STEP[cell.dir];
        const nozzle = place(new THREE.Mesh(new THREE.BoxGeometry(c * 0.2, c * 0.24, c * 0.16), materials.brassDark), px + dx * c * 0.3, py + dy * c * 0.3, c * 0.1);
        nozzle.rotation.z = Math.atan2(-dy, dx);
        place(new THREE.Mesh(new THREE.SphereGeometry(c * 0.12, 24, 12), materials.core), px, py, c * 0.24);
        addGlow(px, py, c * 0.9, LIGHT.w, 0.6);
      } else if (cell.kind === "lamp") {
        const lit = trace.litLamps.has(index);
        place(new THREE.Mesh(new THREE.TorusGeometry(c * 0.27, c * 0.05, 12, 40), materials.brass), px, py, c * 0.06);
        // Lit glass keeps some of its colour rather than burning white.
        const glass = owned(new THREE.MeshPhongMaterial({
          color: lit ? new THREE.Color(0xffffff).lerp(new THREE.Color(LIGHT[cell.color]), 0.6) : new THREE.Color(LIGHT[cell.color]).multiplyScalar(0.35),
          emissive: lit ? new THREE.Color(LIGHT[cell.color]) : new THREE.Color(0x000000),
          emissiveIntensity: lit ? 0.6 : 0,
          shininess: 80,
        }));
        place(new THREE.Mesh(new THREE.SphereGeometry(c * 0.22, 32, 16), glass), px, py, c * 0.1);
        addMark(cell.color, px, py, c * 0.36, c, { onLight: lit });
        if (lit) {
          addGlow(px, py, c * 2.2, LIGHT[cell.color], 0.55);
          litLamps.push({ px, py, color: LIGHT[cell.color] });
          const ring = place(new THREE.Mesh(new THREE.RingGeometry(c * 0.3, c * 0.36, 48), owned(additive(null, LIGHT[cell.color], 0))), px, py, c * 0.5);
          ring.visible = false;
          rings.push(ring);
        }
      } else if (cell.kind === "shade") {
        const lit = trace.litShades.has(index);
        const crystal = new THREE.Mesh(new THREE.OctahedronGeometry(c * 0.3), lit ? owned(materials.shade.clone()) : materials.shade);
        if (lit) crystal.material.emissive.set(0x8a2ad0);
        crystal.scale.set(0.8, 1, 0.5);
        place(crystal, px, py, c * 0.12);
        if (lit) addGlow(px, py, c * 1.8, 0xc54bff, 0.7);
      }
    });
    for (const [index, ward] of view.board.wards) {
      addWard(ward, fit.x + ((index % level.width) + 0.5) * c, fit.y + (Math.floor(index / level.width) + 0.5) * c, c, false);
    }
    if (view.preview) {
      addWard({ type: view.preview.type, turn: view.preview.turn, fixed: false }, fit.x + (view.preview.x + 0.5) * c, fit.y + (view.preview.y + 0.5) * c, c, true);
    }
    const marks = beamMarks(trace.segments);
    trace.segments.forEach((segment, s) => addBeam(segment, marks[s], fit));
    lampLights.forEach((light, i) => {
      const lamp = litLamps[i];
      light.intensity = lamp ? 2.2 : 0;
      if (lamp) {
        light.color.set(lamp.color);
        light.position.set(lamp.px, -lamp.py, c * 0.9);
        light.distance = c * 3.5;
      }
    });
  }

  function sceneKey(view) {
    const { fit, level, board: wards, preview } = view;
    const wardKey = [...wards.wards].map(([i, w]) => `${i}${w.type[0]}${w.turn}`).join("");
    return `${level.number}:${level.name}|${fit.x},${fit.y},${fit.cell}|${wardKey}|${preview ? `${preview.x},${preview.y},${preview.type},${preview.turn}` : ""}|${width}x${height}`;
  }

  function placeMarker(mesh, cellPos, fit, phase, liveliness) {
    mesh.visible = Boolean(cellPos);
    if (!cellPos) return;
    const c = fit.cell;
    mesh.scale.set(c * 1.05, c * 1.05, 1);
    mesh.position.set(fit.x + (cellPos.x + 0.5) * c, -(fit.y + (cellPos.y + 0.5) * c), c * 0.5);
    mesh.material.opacity = sway(0.65, 0.35, phase, liveliness) + 0.35 * (1 - liveliness);
  }

  function ensureBuilt(view) {
    const key = sceneKey(view);
    if (key === builtKey) return;
    build(view);
    builtKey = key;
  }

  // Shader compilation can take a while on software GL; doing it ahead keeps the swap smooth.
  async function prepare(view) {
    ensureBuilt(view);
    if (renderer.extensions.has("KHR_parallel_shader_compile")) await renderer.compileAsync(scene, camera);
    else renderer.compile(scene, camera);
  }

  function draw(view) {
    ensureBuilt(view);
    const { time, liveliness } = view;
    const pulse = sway(0.85, 0.15, time * 3.2, liveliness);
    for (const beam of beams) beam.mesh.material.opacity = beam.base * pulse;
    glows.forEach((glow, i) => {
      glow.mesh.material.opacity = glow.base * sway(0.9, 0.1, time * 6 + i, liveliness);
    });
    // A ring of light runs out of every lit lamp as the level is solved.
    const celebration = view.celebration ?? null;
    for (const ring of rings) {
      ring.visible = celebration !== null;
      if (celebration === null) continue;
      ring.scale.setScalar(1 + 4 * celebration);
      ring.material.opacity = 0.9 * (1 - celebration);
    }
    placeMarker(cursorMesh, view.cursor, view.fit, time * 5, liveliness);
    placeMarker(hintMesh, view.hint, view.fit, time * 8, liveliness);
    renderer.render(scene, camera);
  }

  return { kind: "webgl", resize, prepare, draw };
}
