import { act, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter, useLocation } from "react-router";
import { beforeEach, describe, expect, it } from "vitest";
import { scriptApi, signIn } from "../core/enterprise/testing";
import { testTranslations } from "../kit/testing/renderKit";
import { HeaderChatSearch } from "./HeaderChatSearch";
import { ACME, ChatHarness, chatListAnswer, chatProbe, newQueryClient } from "./testing";

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

beforeEach(() => {
  signIn();
  scriptApi({ "GET /chats": chatListAnswer({}) });
});

function renderSearch() {
  const probe = chatProbe();
  render(
    <I18nextProvider i18n={testTranslations()}>
      <MemoryRouter initialEntries={["/c/acme/home"]}>
        <ChatHarness queryClient={newQueryClient()} enterprise={ACME}>
          <HeaderChatSearch />
          <probe.Probe />
          <Address />
        </ChatHarness>
      </MemoryRouter>
    </I18nextProvider>,
  );
  return probe.current;
}

describe("the header's chat search", () => {
  it("opens the current chat's search with the encoded text on Enter", async () => {
    const current = renderSearch();
    act(() => current().setCurrentChat({ id: 12, name: "Bruno" }));
    const box = screen.getByPlaceholderText("Buscar na conversa...");
    await userEvent.type(box, "preço & prazo{Enter}");
    await waitFor(() =>
      expect(screen.getByTestId("address")).toHaveTextContent(`/c/${ACME.uuid}/chat/12/search?q=pre%C3%A7o%20%26%20prazo`),
    );
  });

  it("goes nowhere without a current chat", async () => {
    renderSearch();
    await userEvent.type(screen.getByPlaceholderText("Buscar mensagens e conversas..."), "contrato{Enter}");
    expect(screen.getByTestId("address")).toHaveTextContent("/c/acme/home");
  });
});
