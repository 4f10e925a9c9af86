import { screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { settings } from "../../core/settings";
import { renderKit } from "../../kit/testing/renderKit";
import { HelpPage } from "./HelpPage";

describe("the help page", () => {
  it("writes to the support address and opens the knowledge base in a new tab", () => {
    renderKit(<HelpPage />);
    expect(screen.getByRole("heading", { name: "Ajuda" })).toBeInTheDocument();
    const email = screen.getByRole("link", { name: /E-mail/ });
    expect(email).toHaveAttribute("href", `mailto:${settings.support_email}`);
    expect(email).not.toHaveAttribute("target");
    const knowledge = screen.getByRole("link", { name: /Base de conhecimento/ });
    expect(knowledge).toHaveAttribute("href", settings.knowledge_base_url);
    expect(knowledge).toHaveAttribute("target", "_blank");
    expect(knowledge).toHaveAttribute("rel", "noopener noreferrer");
    expect(screen.getByText("Clique no balão de chat no canto inferior direito da tela")).toBeInTheDocument();
  });
});
