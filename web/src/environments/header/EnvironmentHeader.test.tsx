import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentHeader } from "./EnvironmentHeader";

const environment = (fields: Partial<Environment>) => ({ id: 9, uuid: "v", name: "Vendas", card_painel_size: "sidebar", ...fields }) as Environment;

describe("EnvironmentHeader", () => {
  it.each([
    ["an emoji", { photo: "🚀", color: "#123456" }, "🚀", null],
    ["a picture address and a colour", { photo: "https://images.test/a.png", color: "#123456" }, "", "rgb(18, 52, 86)"],
    ["neither, in the letter colour of its name", { photo: null, color: "" }, "", "rgb(251, 191, 36)"],
  ])("shows the name with %s", (_case, fields, emoji, colour) => {
    render(<EnvironmentHeader environment={environment(fields)} />);
    expect(screen.getByRole("heading", { name: "Vendas" })).toBeInTheDocument();
    expect(screen.getByRole("banner").textContent).toBe(`${emoji}Vendas`);
    const dot = screen.queryByTestId("environment-colour");
    if (colour === null) expect(dot).toBeNull();
    else expect(dot?.style.backgroundColor).toBe(colour);
  });
});
