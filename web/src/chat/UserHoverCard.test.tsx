import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { HttpResponse } from "msw";
import { Route, Routes, useLocation } from "react-router";
import { beforeEach, describe, expect, it } from "vitest";
import { ANA, scriptApi, signIn } from "../core/enterprise/testing";
import { ACME, newQueryClient, WidgetFrame } from "./testing";
import { UserHoverCard } from "./UserHoverCard";

beforeEach(() => signIn());

function Location() {
  return <output data-testid="location">{useLocation().pathname}</output>;
}

describe("the user hover card", () => {
  it("shows the person under the pointer and opens the direct chat with them", async () => {
    const calls = scriptApi({
      "GET /auth/me": () => HttpResponse.json(ANA),
      "POST /chats/direct": () => HttpResponse.json({ data: { id: 55, kind: "direct" } }, { status: 201 }),
    });
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <Routes>
          <Route
            path="*"
            element={
              <UserHoverCard user={{ id: 2, name: "Bruno Lima", email: "bruno@example.com", status: "online" }}>
                <button type="button">Bruno</button>
              </UserHoverCard>
            }
          />
        </Routes>
        <Location />
      </WidgetFrame>,
    );
    await userEvent.hover(screen.getByRole("button", { name: "Bruno" }));
    expect(await screen.findByText("bruno@example.com")).toBeInTheDocument();
    expect(screen.getByText("Online")).toBeInTheDocument();

    await userEvent.click(screen.getByRole("button", { name: "Mensagem" }));
    await waitFor(() => expect(screen.getByTestId("location")).toHaveTextContent(`/c/${ACME.uuid}/chat/55/messages`));
    expect(calls.find((call) => call.path === "/chats/direct")?.body).toEqual({ user_id: 2 });
  });

  it("offers no direct chat with oneself", async () => {
    scriptApi({ "GET /auth/me": () => HttpResponse.json(ANA) });
    render(
      <WidgetFrame queryClient={newQueryClient()}>
        <UserHoverCard user={{ id: ANA.id, name: "Ana" }}>
          <button type="button">Ana</button>
        </UserHoverCard>
      </WidgetFrame>,
    );
    await userEvent.hover(screen.getByRole("button", { name: "Ana" }));
    await screen.findByText("Offline");
    expect(screen.queryByRole("button", { name: "Mensagem" })).toBeNull();
  });
});
