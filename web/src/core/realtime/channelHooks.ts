// The channel hooks: a component binds a map of event handlers to a channel while all
// of the channel's ids are present. The hooks always call the newest map; only a change
// of an id subscribes anew.
//
// The server publishes an event under its plain name ("card.deleted") or with a leading
// dot (".card.deleted"). Catch-all channels look each name up as it came and then
// without the dot; exact-name channels bind the names of the map as they are, so their
// maps list both spellings.

import { useEffect } from "react";
import type { Channel } from "pusher-js";
import { useAsRef } from "../../kit/hooks/useAsRef";
import { channelName } from "./channelName";
import type { RealtimeConnections } from "./connections";

/** Receives the event's data as the server sent it (normally an object). */
export type ChannelEventHandler = (data: unknown) => void;
export type ChannelHandlers = Readonly<Record<string, ChannelEventHandler | undefined>>;

/** A numeric id; missing, null, empty, zero or anything but a decimal number means none. */
export type ChannelId = number | string | null | undefined;

const DECIMAL_ID = /^[1-9]\d*$/;

function decimalId(id: ChannelId): string | null {
  if (typeof id === "number") return Number.isSafeInteger(id) && id > 0 ? String(id) : null;
  return typeof id === "string" && DECIMAL_ID.test(id) ? id : null;
}

/** The channel's full name, or null while one of its ids is missing. */
function nameWithIds(ids: ChannelId[], build: (...ids: string[]) => string): string | null {
  const decimals = ids.map(decimalId);
  return decimals.every((id) => id !== null) ? channelName(build(...(decimals as string[]))) : null;
}

function ownHandler(handlers: ChannelHandlers, name: string): ChannelEventHandler | undefined {
  return Object.hasOwn(handlers, name) ? handlers[name] : undefined;
}

/** The handler of an event: under its name as it came, else under the name without its leading dot. */
export function findHandler(handlers: ChannelHandlers, eventName: string): ChannelEventHandler | undefined {
  const handler = ownHandler(handlers, eventName);
  if (handler || !eventName.startsWith(".")) return handler;
  return ownHandler(handlers, eventName.slice(1));
}

interface ChannelHold {
  acquire(name: string): Channel;
  release(name: string): void;
}

/** How a catch-all channel calls a handler: as it is, or with its exceptions caught and logged. */
type Invoke = (eventName: string, handler: ChannelEventHandler, data: unknown) => void;

const invokeDirectly: Invoke = (_eventName, handler, data) => handler(data);

const invokeGuarded: Invoke = (eventName, handler, data) => {
  try {
    handler(data);
  } catch (error) {
    console.error(`[EnvironmentWS] handler threw for event=${eventName}`, error);
  }
};

function useCatchAllChannel(name: string | null, handlers: ChannelHandlers, hold: ChannelHold, invoke: Invoke): void {
  const latest = useAsRef(handlers);
  useEffect(() => {
    if (name === null) return undefined;
    const channel = hold.acquire(name);
    const dispatch = (eventName: string, data: unknown) => {
      const handler = findHandler(latest.current, eventName);
      if (handler) invoke(eventName, handler, data);
    };
    channel.bind_global(dispatch);
    return () => {
      channel.unbind_global(dispatch);
      hold.release(name);
    };
  }, [name, hold, invoke, latest]);
}

function useExactNameChannel(name: string | null, handlers: ChannelHandlers, hold: ChannelHold): void {
  const latest = useAsRef(handlers);
  useEffect(() => {
    if (name === null) return undefined;
    const channel = hold.acquire(name);
    const forwarders = Object.keys(latest.current).map((eventName) => {
      const forward = (data: unknown) => ownHandler(latest.current, eventName)?.(data);
      channel.bind(eventName, forward);
      return { eventName, forward };
    });
    return () => {
      for (const { eventName, forward } of forwarders) channel.unbind(eventName, forward);
      hold.release(name);
    };
  }, [name, hold, latest]);
}

export interface ChannelHooks {
  useUserChannel(userId: ChannelId, handlers: ChannelHandlers): void;
  useUserSessionChannel(userId: ChannelId, sessionId: ChannelId, handlers: ChannelHandlers): void;
  useEnterpriseChannel(enterpriseId: ChannelId, handlers: ChannelHandlers): void;
  useEnterpriseUserChannel(enterpriseId: ChannelId, userId: ChannelId, handlers: ChannelHandlers): void;
  /** Catch-all; a handler that throws is logged and the channel keeps working. */
  useEnvironmentChannel(enterpriseId: ChannelId, environmentId: ChannelId, handlers: ChannelHandlers): void;
  /** On the billing connection; releasing only unbinds, the channel stays subscribed until sign-out. */
  useBillingEnterpriseChannel(enterpriseId: ChannelId, handlers: ChannelHandlers): void;
}

export function createChannelHooks(connections: RealtimeConnections): ChannelHooks {
  const counted: ChannelHold = {
    acquire: (name) => connections.subscribeChannel(name),
    release: (name) => connections.unsubscribeChannel(name),
  };
  const billing: ChannelHold = {
    acquire: (name) => connections.billingRealtimeClient.subscribe(name),
    release: () => undefined,
  };

  return {
    useUserChannel(userId, handlers) {
      const name = nameWithIds([userId], (user) => `private-user.${user}`);
      useCatchAllChannel(name, handlers, counted, invokeDirectly);
    },
    useUserSessionChannel(userId, sessionId, handlers) {
      const name = nameWithIds([userId, sessionId], (user, session) => `private-user.${user}.session.${session}`);
      useCatchAllChannel(name, handlers, counted, invokeDirectly);
    },
    useEnterpriseChannel(enterpriseId, handlers) {
      const name = nameWithIds([enterpriseId], (enterprise) => `private-enterprise.${enterprise}`);
      useExactNameChannel(name, handlers, counted);
    },
    useEnterpriseUserChannel(enterpriseId, userId, handlers) {
      const name = nameWithIds(
        [enterpriseId, userId],
        (enterprise, user) => `private-enterprise.${enterprise}.user.${user}`,
      );
      useCatchAllChannel(name, handlers, counted, invokeDirectly);
    },
    useEnvironmentChannel(enterpriseId, environmentId, handlers) {
      const name = nameWithIds(
        [enterpriseId, environmentId],
        (enterprise, environment) => `private-enterprise.${enterprise}.environment.${environment}`,
      );
      useCatchAllChannel(name, handlers, counted, invokeGuarded);
    },
    useBillingEnterpriseChannel(enterpriseId, handlers) {
      const name = nameWithIds([enterpriseId], (enterprise) => `private-enterprise.${enterprise}`);
      useExactNameChannel(name, handlers, billing);
    },
  };
}
