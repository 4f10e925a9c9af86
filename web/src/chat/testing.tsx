// Test helpers of the chat side: the chat provider under a stand-in enterprise context,
// a probe that exposes the provider's latest value, and chat-list answers.

import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { HttpResponse } from "msw";
import { useLayoutEffect, type ReactNode } from "react";
import { EnterpriseContext, type Enterprise, type EnterpriseContextValue } from "../core/enterprise/enterpriseContext";
import { AuthProvider } from "../core/session/AuthProvider";
import { KitFrame } from "../kit/testing/renderKit";
import type { Chat } from "./chat";
import { ChatProvider, useChatContext, type ChatContextValue } from "./ChatProvider";

export const ACME: Enterprise = { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01", name: "Acme" };
export const BETA: Enterprise = { id: 4, uuid: "9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", name: "Beta" };

const ignore = () => undefined;
const settle = () => Promise.resolve();

/** The enterprise context with only its enterprise set, as the chat side reads it. */
export function enterpriseValue(enterprise: Enterprise | null): EnterpriseContextValue {
  return {
    enterprise,
    isEnterpriseLoading: false,
    setIsEnterpriseLoading: ignore,
    setEnterprise: ignore,
    applyEnterpriseState: ignore,
    updateEnterpriseContext: ignore,
    handleEnterpriseChange: settle,
    refreshEnterprise: settle,
    isManualEnterpriseSwitching: false,
    setIsManualEnterpriseSwitching: ignore,
    beginManualEnterpriseSwitch: ignore,
    triggerEnterpriseSwitchSplash: ignore,
    switchSplash: null,
    isLimitFull: false,
    setIsLimitFull: ignore,
    onlineUsers: [],
  };
}

export function newQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: { queries: { retry: false }, mutations: { retry: false } } });
}

export function ChatHarness({
  queryClient,
  enterprise,
  children,
}: {
  queryClient: QueryClient;
  enterprise: Enterprise | null;
  children: ReactNode;
}) {
  return (
    <QueryClientProvider client={queryClient}>
      <EnterpriseContext.Provider value={enterpriseValue(enterprise)}>
        <ChatProvider>{children}</ChatProvider>
      </EnterpriseContext.Provider>
    </QueryClientProvider>
  );
}

/** A probe component and the provider value it saw last. */
export function chatProbe() {
  const seen: { value: ChatContextValue | null } = { value: null };
  function Probe() {
    const value = useChatContext();
    useLayoutEffect(() => {
      seen.value = value;
    });
    return null;
  }
  const current = (): ChatContextValue => {
    if (!seen.value) throw new Error("the probe has not rendered");
    return seen.value;
  };
  return { Probe, current };
}

/** A GET /chats answer with the chats under the lists they name. */
export function chatListAnswer(lists: Partial<Record<"favorites" | "directs" | "environments" | "channel" | "connections", Partial<Chat>[]>>) {
  return () => HttpResponse.json({ data: { favorites: [], directs: [], environments: [], channel: [], connections: [], ...lists, chats_style: { sort: {} } } });
}

/** A chat widget as the page hosts it: signed in (the stored session), translated, routed, in an enterprise. */
export function WidgetFrame({ queryClient, enterprise = ACME, children }: { queryClient: QueryClient; enterprise?: Enterprise | null; children: ReactNode }) {
  return (
    <KitFrame>
      <QueryClientProvider client={queryClient}>
        <AuthProvider>
          <ChatHarness queryClient={queryClient} enterprise={enterprise}>
            {children}
          </ChatHarness>
        </AuthProvider>
      </QueryClientProvider>
    </KitFrame>
  );
}
