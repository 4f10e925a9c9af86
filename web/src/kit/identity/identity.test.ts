import { describe, expect, it } from "vitest";
import { initialOf } from "./initialOf";
import { personIdentity } from "./personIdentity";

describe("initialOf", () => {
  it.each([
    ["b", "Ana", "B"],
    ["  ", " ana ", "A"],
    [undefined, "😀 Feliz", "😀"],
    [undefined, "𝒜lpha", "𝒜"],
    ["", "", "?"],
    [null, null, "?"],
    [undefined, "élio", "É"],
  ])("letter %j, name %j gives %s", (letter, name, initial) => expect(initialOf(letter, name)).toBe(initial));

  it("never splits a surrogate pair", () => {
    expect(initialOf(undefined, "😀").length).toBe(2);
  });
});

describe("personIdentity", () => {
  const IMAGES = "https://images.oxel.test";

  it.each([
    ["a user object contributes its id first", [{ id: 7, user_id: 8, user: { id: 9 } }], { id: 9 }],
    ["user_id before id", [{ id: 7, user_id: 8 }], { id: 8 }],
    ["the first source with an id wins", [{ name: "x" }, { id: "u1" }], { id: "u1", name: "x" }],
    ["the user object's name after the record's", [{ user: { name: "Ana" } }], { name: "Ana" }],
  ])("%s", (_, sources, expected) => expect(personIdentity(...sources)).toMatchObject(expected));

  it.each([
    ["a relative path is on the image host", { profile_photo_path: "/photos/a.png" }, `${IMAGES}/photos/a.png`],
    ["an absolute address as it is", { avatar: "https://cdn.example.com/a.png" }, "https://cdn.example.com/a.png"],
    ["a protocol-relative address as it is", { photo: "//cdn.example.com/a.png" }, "//cdn.example.com/a.png"],
    ["a data address as it is", { foto: "data:image/png;base64,AAAA" }, "data:image/png;base64,AAAA"],
    ["a generated avatar is no photo", { profile_photo_url: "https://UI-AVATARS.com/api/?name=A" }, undefined],
    ["the first pass wins over earlier keys of the second", { avatar: "b.png", profile_picture: "a.png" }, `${IMAGES}/a.png`],
    ["a blank value is skipped", { profile_photo_path: "  ", photo_url: "c.png" }, `${IMAGES}/c.png`],
  ])("photo: %s", (_, source, photo) => expect(personIdentity(source).photo).toBe(photo));

  it("finds the first photo of the first pass across sources before the second pass", () => {
    expect(personIdentity({ photo: "second.png" }, { profile_photo: "first.png" }).photo).toBe(`${IMAGES}/first.png`);
  });

  it.each([
    ["the enterprise icon first", [{ color: "azul", icon: { color: "verde" }, color_icon_enterprise: { color: "roxo", letter: "R" } }], { color: "roxo", letter: "R" }],
    ["then the icon", [{ color: "azul", letter: "A" }, { icon: { color: "verde", letter: "V" } }], { color: "verde", letter: "V" }],
    ["then the plain fields", [{ color: "azul", letter: "A" }], { color: "azul", letter: "A" }],
    ["icon_color as the last colour", [{ icon_color: "#ff0000" }], { color: "#ff0000" }],
  ])("colour and letter: %s", (_, sources, expected) => expect(personIdentity(...sources)).toMatchObject(expected));

  it("ignores sources that are not records", () => {
    expect(personIdentity(null, undefined, { name: "Ana" })).toEqual({ name: "Ana" });
  });
});
