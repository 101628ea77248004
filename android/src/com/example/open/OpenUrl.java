package com.example.open;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.util.Log;
import android.widget.Toast;

import androidx.core.content.FileProvider;

import java.io.File;
import java.lang.ref.WeakReference;

/**
 * The app's Android side: hands a pack or item file to the game and shows toasts.
 * Called through the engine's Java interop; every method returns at once.
 */
public final class OpenUrl {
    private static final String TAG = "OpenUrl";
    private static WeakReference<Activity> activity = new WeakReference<>(null);

    private OpenUrl() {}

    /** Keeps the activity weakly, so a destroyed activity is not held alive. */
    public static void setActivity(Activity current) {
        activity = new WeakReference<>(current);
    }

    /**
     * Opens the file in the game's package. The file goes through a content URI of the
     * app's FileProvider ("<app id>.fileprovider"), with read permission granted to the game.
     */
    public static void installMode(final String gamePackage, final String path, final Activity current) {
        final Activity a = current != null ? current : activity.get();
        if (a == null) {
            Log.e(TAG, "installMode: no activity");
            return;
        }
        a.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                try {
                    File file = new File(path);
                    Uri uri = FileProvider.getUriForFile(a, a.getPackageName() + ".fileprovider", file);
                    Intent intent = new Intent(Intent.ACTION_VIEW);
                    intent.setDataAndType(uri, "application/octet-stream");
                    intent.setPackage(gamePackage);
                    intent.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION | Intent.FLAG_ACTIVITY_NEW_TASK);
                    a.startActivity(intent);
                } catch (ActivityNotFoundException e) {
                    Log.e(TAG, "installMode: the game " + gamePackage + " is not installed", e);
                } catch (IllegalArgumentException e) {
                    Log.e(TAG, "installMode: the file is outside the shared folders: " + path, e);
                }
            }
        });
    }

    /** A short toast, posted to the UI thread. */
    public static void showToast(final String text) {
        final Activity a = activity.get();
        if (a == null) {
            Log.e(TAG, "showToast: no activity");
            return;
        }
        a.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                Toast.makeText(a.getApplicationContext(), text, Toast.LENGTH_SHORT).show();
            }
        });
    }
}
