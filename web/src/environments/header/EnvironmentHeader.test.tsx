import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { Environment } from "../../core/currentEnvironment/environment";
import { EnvironmentHeader } from "./EnvironmentHeader";

const environment = (fields: Partial<Environment>) => ({ id: 9, uuid: "v", name: "Vendas", card_painel_size: "sidebar", ...fields }) as Environment;

describe("EnvironmentHeader", () => {
  it.each([
    ["an emoji", { photo: "🚀", color: "#123456" }, "🚀", null, null],
    ["a picture", { photo: "https://images.test/a.png", color: "#123456" }, "", null, "https://images.test/a.png"],
    ["neither, in the letter colour of its name", { photo: null, color: "" }, "", "rgb(251, 191, 36)", null],
  ])("shows the name with %s", (_case, fields, emoji, colour, picture) => {
    render(
      <QueryClientProvider client={new QueryClient()}>
        <EnvironmentHeader environment={environment(fields)} />
      </QueryClientProvider>,
    );
    expect(screen.getByRole("heading", { name: "Vendas" })).toBeInTheDocument();
    expect(screen.getByRole("banner").textContent).toBe(`${emoji}Vendas`);
    expect(screen.queryByTestId("environment-colour")?.style.backgroundColor ?? null).toBe(colour);
    expect(screen.getByRole("banner").querySelector("img")?.getAttribute("src") ?? null).toBe(picture);
  });
});
