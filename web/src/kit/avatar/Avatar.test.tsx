import { fireEvent, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { avatarColours } from "../identity/avatarColours";
import { renderKit } from "../testing/renderKit";
import { Avatar, AvatarCircle } from "./Avatar";
import { AvatarGroup } from "./AvatarGroup";
import { MemberIdentityProvider } from "./memberIdentity";

const face = (name: string) => screen.getByRole("img", { name });

describe("Avatar", () => {
  it("shows the initial on its colour when the only photo is a generated avatar", () => {
    renderKit(<Avatar person={{ name: "Bruno", profile_photo_url: "https://ui-avatars.com/api/?name=Bruno" }} />);
    expect(face("Bruno").querySelector("img")).toBeNull();
    expect(face("Bruno")).toHaveTextContent("B");
    expect(face("Bruno").style.getPropertyValue("--avatar-bg")).toBe(avatarColours({ name: "Bruno" }).light.bg);
  });

  it("loads a relative photo from the image host and falls back to the initial when it fails", () => {
    const { rerender } = renderKit(<Avatar person={{ name: "Ana", profile_photo_path: "users/ana.png" }} />);
    const photo = face("Ana").querySelector("img") as HTMLImageElement;
    expect(photo.src).toBe("https://images.oxel.test/users/ana.png");
    fireEvent.error(photo);
    expect(face("Ana").querySelector("img")).toBeNull();
    expect(face("Ana")).toHaveTextContent("A");

    rerender(<Avatar person={{ name: "Ana", profile_photo_path: "users/ana-2.png" }} />);
    expect((face("Ana").querySelector("img") as HTMLImageElement).src).toBe("https://images.oxel.test/users/ana-2.png");
  });

  it("completes a bare id from the environment's members unless told not to", () => {
    const members = { 7: { id: 7, name: "Carla", color: "verde" } } as Record<number, Record<string, unknown>>;
    const lookup = (id: string | number) => members[Number(id)];
    const { rerender } = renderKit(
      <MemberIdentityProvider lookup={lookup}>
        <Avatar person={{ user_id: 7 }} />
      </MemberIdentityProvider>,
    );
    expect(face("Carla")).toHaveTextContent("C");
    expect(face("Carla").style.getPropertyValue("--avatar-bg")).toBe("#bbf7d0");

    rerender(
      <MemberIdentityProvider lookup={lookup}>
        <Avatar person={{ user_id: 7 }} mergeMember={false} />
      </MemberIdentityProvider>,
    );
    expect(face("?")).toBeInTheDocument();
  });

  it("gives the caller's colour precedence over the identity's", () => {
    renderKit(<Avatar person={{ name: "Dora", color: "verde" }} color="#123456" />);
    expect(face("Dora").style.getPropertyValue("--avatar-bg")).toBe("#123456");
    expect(face("Dora").style.getPropertyValue("--avatar-fg")).toBe("#ffffff");
  });

  it("draws plain fields with the identity's palette colour", () => {
    renderKit(<AvatarCircle name="Eva" color="azul" photoUrl={null} />);
    expect(face("Eva").style.getPropertyValue("--avatar-bg")).toBe("#bfdbfe");
    expect(face("Eva").style.getPropertyValue("--avatar-bg-dark")).toBe("#1e3a8a");
  });
});

it("groups three avatars and a chip counting the others", () => {
  const people = ["Ana", "Bia", "Caio", "Davi", "Eva"].map((name, id) => ({ id, name }));
  renderKit(<AvatarGroup people={people} />);
  expect(screen.getAllByRole("img")).toHaveLength(3);
  expect(screen.getByText("+2")).toBeInTheDocument();
});
